/*
 * Lays out the inspector's three windows and redraws them from the live world each frame. The tree
 * sets the selection, and the selection window edits that object and may move the selection on
 * when a reference is clicked. The third window holds the clock controls, the render counts, the
 * buttons of registered tools and the tail of the log. Edits take effect immediately, while the
 * frame is being drawn. Tools live in one list shared by the whole program, not in a panel.
 */
#include "engine/inspector/panel.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/inspector/field_editor.h"
#include "engine/render/render_system.h"

namespace engine::inspector {
namespace {

constexpr size_t kLogLines = 200;
const ImVec4 kInactive{0.55f, 0.55f, 0.55f, 1};

// An object also matches when a live descendant does, so the path to a hit stays visible: "Wheel"
// keeps "Car" if a child is named "FrontWheel". The search is case-sensitive, and an empty filter
// matches everything.
bool matches(const Object& o, const char* filter) {
    if (!filter[0]) return true;
    if (o.name().find(filter) != std::string::npos) return true;
    return std::any_of(o.children().begin(), o.children().end(),
                       [&](const Object* c) { return !c->destroyed() && matches(*c, filter); });
}

}  // namespace

void Panel::draw(World& w) {
    // Uses the unscaled time step, so the time scale slider does not distort the rate shown.
    frame_rate_.add(w.clock().unscaled_delta());
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(300, screen.y * 0.6f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Scene")) draw_tree(w);
    // ImGui needs End after every Begin, even when Begin returns false for a collapsed window.
    ImGui::End();

    ImGui::SetNextWindowPos(ImVec2(screen.x - 390, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(380, screen.y * 0.7f), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Inspector")) draw_selection(w);
    ImGui::End();

    // On a screen 1000 high the tree spans 10 to 610 and this window 620 to 990, leaving a margin
    // of 10 on each side.
    ImGui::SetNextWindowPos(ImVec2(10, screen.y * 0.6f + 20), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(screen.x * 0.6f, screen.y * 0.4f - 30), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Time and log")) {
        draw_controls(w);
        ImGui::Separator();
        draw_log(w);
    }
    ImGui::End();
}

void Panel::draw_tree(World& w) {
    ImGui::InputTextWithHint("##filter", "filter by name", filter_, sizeof filter_);
    ImGui::BeginChild("tree");
    for (Object* o : w.roots())
        if (!o->destroyed() && matches(*o, filter_)) draw_node(*o);
    ImGui::EndChild();
}

void Panel::draw_node(Object& o) {
    const bool leaf = o.children().empty();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    // NoTreePushOnOpen means a leaf pushes nothing, so TreePop below must run only for open nodes
    // that have children.
    if (leaf) flags |= ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen;
    if (selected_.get() == &o) flags |= ImGuiTreeNodeFlags_Selected;
    // While a filter is set, nodes are forced open every frame so that hits deep in the tree show.
    if (filter_[0]) ImGui::SetNextItemOpen(true, ImGuiCond_Always);
    if (!o.active_in_hierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, kInactive);
    // The object's address serves as the ID, so siblings with the same name open and close
    // separately.
    const bool open = ImGui::TreeNodeEx(&o, flags, "%s", o.name().c_str());
    if (!o.active_in_hierarchy()) ImGui::PopStyleColor();
    // A click on the arrow only opens or closes the node; it does not select.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = &o;
    if (open && !leaf) {
        for (Object* c : o.children())
            if (!c->destroyed() && matches(*c, filter_)) draw_node(*c);
        ImGui::TreePop();
    }
}

void Panel::draw_selection(World&) {
    Object* o = selected_.get();
    if (!o) {
        ImGui::TextUnformatted("Pick an object in the scene tree.");
        return;
    }
    ImGui::TextUnformatted(o->path().c_str());
    bool active = o->active_self();
    if (ImGui::Checkbox("active", &active)) o->set_active(active);
    ImGui::SameLine();
    ImGui::Text("tag %s, layer %d", o->tag().c_str(), o->layer());
    if (ImGui::CollapsingHeader("transform", ImGuiTreeNodeFlags_DefaultOpen)) edit_transform(*o);

    Object* follow = nullptr;
    int index = 0;
    for (const auto& c : o->components()) {
        // Components of the same type share a header text, and every checkbox is "##enabled", so
        // the index keeps their IDs apart.
        ImGui::PushID(index++);
        bool enabled = c->enabled();
        if (ImGui::Checkbox("##enabled", &enabled)) c->set_enabled(enabled);
        ImGui::SameLine();
        if (ImGui::CollapsingHeader(c->type().name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            edit_fields(*c, &follow);
            edit_render_extras(*c);
        }
        ImGui::PopID();
    }
    // Applied after the loop, so all components of the current object are drawn first; the new
    // selection appears next frame.
    if (follow) selected_ = follow;
}

void Panel::draw_controls(World& w) {
    Clock& clock = w.clock();
    float scale = clock.scale();
    ImGui::SetNextItemWidth(200);
    if (ImGui::SliderFloat("time scale", &scale, 0, 4, "%.2f")) clock.set_scale(scale);
    ImGui::SameLine();
    if (ImGui::Button("0")) clock.set_scale(0);
    ImGui::SameLine();
    if (ImGui::Button("1")) clock.set_scale(1);
    ImGui::Text("scene time %.2f s   frame %llu   %.1f frames/s", clock.scene_time(),
                static_cast<unsigned long long>(clock.frame()), frame_rate_.rate());
    if (auto* b = render::render_system(w).backend()) {
        const render::FrameStats s = b->stats();
        ImGui::Text("cameras %d   draw calls %d   triangles %d   UI quads %d", s.cameras,
                    s.draw_calls, s.triangles, s.ui_quads);
    }
    for (const PanelTool& t : panel_tools()) {
        if (ImGui::Button(t.label.c_str())) t.run(w);
        ImGui::SameLine();
    }
    ImGui::NewLine();
}

namespace {
std::vector<PanelTool>& tools() {
    // Built on first use, so a tool can be registered even from another file's static initialiser.
    static std::vector<PanelTool> list;
    return list;
}
}  // namespace

void add_panel_tool(PanelTool tool) {
    for (PanelTool& t : tools())
        if (t.label == tool.label) {
            // A tool with a known label replaces the old one in its place, so no two buttons share
            // an ImGui ID and the row keeps its order.
            t = std::move(tool);
            return;
        }
    tools().push_back(std::move(tool));
}

const std::vector<PanelTool>& panel_tools() {
    return tools();
}

void Panel::draw_log(World& w) {
    ImGui::Checkbox("follow", &follow_log_);
    ImGui::BeginChild("log", ImVec2(0, 0), false, ImGuiWindowFlags_HorizontalScrollbar);
    const auto& events = w.log().recent();
    // With 250 events this starts at 50. The test also keeps the unsigned subtraction from
    // wrapping when there are fewer than 200.
    const size_t first = events.size() > kLogLines ? events.size() - kLogLines : 0;
    for (size_t i = first; i < events.size(); ++i)
        ImGui::TextUnformatted(EventLog::format(events[i]).c_str());
    // Runs after the last line, so it scrolls that line to the bottom; while ticked, it does so
    // each frame and overrides scrolling back.
    if (follow_log_) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
}

}  // namespace engine::inspector
