/*
 * Builds the inspector's widgets for one component or object at a time. Values are copied out,
 * edited by Dear ImGui in the copy and written back through a setter only when a widget reports a
 * change, so an untouched field is never set. edit_value picks the widget from the type held in
 * the variant and calls itself for lists; edit_fields drives it over a component's reflected
 * fields. Materials, cameras and lights are handled separately by edit_render_extras, which finds
 * the component's kind by dynamic_cast.
 */
#include "engine/inspector/field_editor.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>

#include <fmt/format.h>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace engine::inspector {
namespace {

const ImVec4 kRefused{1, 0.4f, 0.4f, 1};

std::string entity_label(Entity* e) {
    if (!e) return "(none)";
    if (auto* o = dynamic_cast<Object*>(e)) return o->name();
    if (auto* c = dynamic_cast<Component*>(e)) return c->object().name() + " / " + c->type().name;
    return "(?)";
}

// Maps a reference to the object the panel can select: an object is itself, a component gives its
// owner, and null or anything else gives null.
Object* entity_object(Entity* e) {
    if (auto* o = dynamic_cast<Object*>(e)) return o;
    if (auto* c = dynamic_cast<Component*>(e)) return &c->object();
    return nullptr;
}

// Leaving out the first letter lets one search match both "color" and "Color", as in "_TintColor"
// or "colorScale".
bool looks_like_colour(std::string_view name) {
    return name.find("olor") != std::string_view::npos ||
           name.find("olour") != std::string_view::npos || name == "background";
}

bool edit_vector(const char* label, float* v, int n, bool colour) {
    // Only four-component values get the colour picker; a Vec3 stays a plain drag widget whatever
    // its name.
    if (colour && n == 4) return ImGui::ColorEdit4(label, v, ImGuiColorEditFlags_Float);
    switch (n) {
        case 2:
            return ImGui::DragFloat2(label, v, 0.01f);
        case 3:
            return ImGui::DragFloat3(label, v, 0.01f);
        default:
            return ImGui::DragFloat4(label, v, 0.01f);
    }
}

void edit_material(render::Material& m) {
    ImGui::Text("shader %s%s", m.shader().c_str(), m.shader_supported() ? "" : " (not supported)");
    for (const auto& [name, value] : m.properties()) {
        // Every texture property shows widgets labelled "offset" and "scale"; the property name on
        // the ID stack keeps those of different textures apart.
        ImGui::PushID(name.c_str());
        if (const auto* f = std::get_if<float>(&value)) {
            float x = *f;
            if (ImGui::DragFloat(name.c_str(), &x, 0.01f)) m.set_float(name, x);
        } else if (const auto* v = std::get_if<Vec4>(&value)) {
            Vec4 x = *v;
            if (edit_vector(name.c_str(), &x[0], 4, looks_like_colour(name))) m.set_vector(name, x);
        } else if (const auto* t = std::get_if<render::TextureSlot>(&value)) {
            if (t->texture) {
                ImGui::Text("%s: %s, %d x %d", name.c_str(), t->texture->name.c_str(),
                            t->texture->width(), t->texture->height());
            } else {
                ImGui::Text("%s: (none)", name.c_str());
            }
            Vec2 offset = t->offset, scale = t->scale;
            if (ImGui::DragFloat2("offset", &offset[0], 0.005f)) m.set_texture_offset(name, offset);
            if (ImGui::DragFloat2("scale", &scale[0], 0.005f)) m.set_texture_scale(name, scale);
        } else {
            ImGui::Text("%s: matrix", name.c_str());
        }
        ImGui::PopID();
    }
}

}  // namespace

// Edits v in place and leaves storing it to the caller. A reference returns false even when
// clicked, because following it changes the selection and not the value; follow may be null, and
// then clicks do nothing.
bool edit_value(const char* label, Value& v, bool colour, Object** follow) {
    if (auto* i = std::get_if<int>(&v)) return ImGui::DragInt(label, i);
    // A minimum and maximum that are both 0 mean no limits to ImGui.
    if (auto* f = std::get_if<float>(&v)) return ImGui::DragFloat(label, f, 0.01f, 0, 0, "%.4g");
    if (auto* b = std::get_if<bool>(&v)) return ImGui::Checkbox(label, b);
    if (auto* s = std::get_if<std::string>(&v)) return ImGui::InputText(label, s);
    if (auto* v2 = std::get_if<Vec2>(&v)) return edit_vector(label, &(*v2)[0], 2, false);
    if (auto* v3 = std::get_if<Vec3>(&v)) return edit_vector(label, &(*v3)[0], 3, false);
    if (auto* v4 = std::get_if<Vec4>(&v)) return edit_vector(label, &(*v4)[0], 4, colour);
    if (auto* r = std::get_if<EntityRef>(&v)) {
        Entity* e = r->get();
        // ImGui hides the text after "##" but counts it in the widget's ID, so two fields that
        // refer to the same entity, or to none, remain separate buttons.
        const std::string text = entity_label(e) + "##" + label;
        if (ImGui::SmallButton(text.c_str()) && follow) *follow = entity_object(e);
        ImGui::SameLine();
        ImGui::TextUnformatted(label);
        return false;
    }
    if (auto* l = std::get_if<ValueList>(&v)) {
        bool changed = false;
        if (ImGui::TreeNode(label, "%s (%zu)", label, l->size())) {
            for (size_t i = 0; i < l->size(); ++i) {
                ImGui::PushID(static_cast<int>(i));
                // The |= has no short circuit, so the elements after a changed one are still
                // drawn. One changed element marks the whole list as changed, and the caller then
                // writes back all of it.
                changed |= edit_value(fmt::format("[{}]", i).c_str(), (*l)[i], colour, follow);
                ImGui::PopID();
            }
            ImGui::TreePop();
        }
        return changed;
    }
    ImGui::Text("%s: (empty)", label);
    return false;
}

void edit_fields(Component& c, Object** follow) {
    for (const FieldInfo& f : c.type().fields) {
        ImGui::PushID(f.name.c_str());
        Value v = f.get(c);
        // The setter runs only after a change. A refusal shows for that frame alone, since the
        // next frame reads the field afresh and drops the refused value.
        if (edit_value(f.name.c_str(), v, looks_like_colour(f.name), follow) && !f.set(c, v))
            ImGui::TextColored(kRefused, "%s refused the value", f.name.c_str());
        ImGui::PopID();
    }
}

void edit_transform(Object& o) {
    Vec3 p = o.local_position(), e = o.local_euler_angles(), s = o.local_scale();
    if (ImGui::DragFloat3("position", &p[0], 0.01f)) o.set_local_position(p);
    if (ImGui::DragFloat3("rotation", &e[0], 0.5f)) o.set_local_euler_angles(e);
    if (ImGui::DragFloat3("scale", &s[0], 0.01f)) o.set_local_scale(s);
}

void edit_render_extras(Component& c) {
    if (auto* r = dynamic_cast<render::MeshRenderer*>(&c)) {
        if (r->mesh)
            ImGui::Text("mesh %s: %zu vertices, %zu triangles", r->mesh->name.c_str(),
                        r->mesh->vertices.size(), r->mesh->triangle_count());
        for (size_t i = 0; i < r->material_count(); ++i) {
            const render::MaterialRef m = r->shared_material(i);
            // An empty slot is skipped but still counted, so the number shown is the material's
            // real slot index.
            if (!m) continue;
            ImGui::PushID(static_cast<int>(i));
            // The node's ID is the fixed text "material" under the pushed index, so it stays open
            // if the material's name changes.
            if (ImGui::TreeNode("material", "material %zu: %s", i, m->name.c_str())) {
                edit_material(*m);
                ImGui::TreePop();
            }
            ImGui::PopID();
        }
    } else if (auto* cam = dynamic_cast<render::Camera*>(&c)) {
        int mode = static_cast<int>(cam->clear);
        // The chosen index is cast straight to the enum, so these entries must keep the order of
        // ClearMode's values; the same holds for the light types below. Each entry ends in a zero,
        // and the literal's own final zero ends the list.
        if (ImGui::Combo("clear", &mode, "sky\0colour\0depth only\0nothing\0"))
            cam->clear = static_cast<render::ClearMode>(mode);
        ImGui::Text("target %s", cam->target ? cam->target->name.c_str() : "window");
    } else if (auto* l = dynamic_cast<render::Light*>(&c)) {
        int type = static_cast<int>(l->type);
        if (ImGui::Combo("type", &type, "sun\0point\0spot\0"))
            l->type = static_cast<render::LightType>(type);
    }
}

}  // namespace engine::inspector
