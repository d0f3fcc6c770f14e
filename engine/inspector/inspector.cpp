/*
 * Ties Dear ImGui to the SDL window and to the renderer's overlay list. Events come in through
 * handle, and the renderer calls draw, which runs one complete ImGui frame: gizmo lines first,
 * then the panel's windows. While hidden, both return at once. Each entry point makes this
 * inspector's ImGui context current before using it, as ImGui works on one global current context.
 */
#include "engine/inspector/inspector.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <filesystem>

#include "engine/core/gizmos.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace engine::inspector {
namespace {
constexpr const char* kOverlay = "inspector";
constexpr const char* kFonts[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
};
}  // namespace

bool add_chinese_font(float pixels) {
    ImGuiIO& io = ImGui::GetIO();
    for (const char* path : kFonts) {
        std::error_code ec;
        // The error_code overload reports a missing or unreadable path as false instead of
        // throwing, so the next font is tried.
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        if (io.Fonts->AddFontFromFileTTF(path, pixels, nullptr,
                                         io.Fonts->GetGlyphRangesChineseSimplifiedCommon()))
            return true;
    }
    return false;
}

Inspector::Inspector(World& w, SDL_Window* window, void* gl_context) : world_(w) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // window places are not worth a file in the working folder
    ImGui::StyleColorsDark();
    ImGui::GetStyle().Alpha = 0.94f;
    ImGui_ImplSDL2_InitForOpenGL(window, gl_context);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // The lambda holds this, so the overlay must be removed before the inspector dies; the
    // destructor does that first.
    render::render_system(w).add_overlay(kOverlay, [this](World& world) { draw(world); });
}

Inspector::~Inspector() {
    render::render_system(world_).remove_overlay(kOverlay);
    ImGui::SetCurrentContext(context_);
    // The backends keep their data in the context, so they shut down while it is current and
    // before it is destroyed.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

void Inspector::toggle() {
    visible_ = !visible_;
    if (visible_) panel_.opened();
    gizmos(world_).set_wanted(visible_);
}

bool Inspector::handle(const SDL_Event& e) {
    if (!visible_) return false;
    ImGui::SetCurrentContext(context_);
    ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        // Key and button releases land here. ImGui has seen them, but the game gets them too, so a
        // key pressed before the inspector took the keyboard does not stay held.
        default:
            return false;
    }
}

void Inspector::draw(World& w) {
    if (!visible_) return;
    ImGui::SetCurrentContext(context_);
    if (!font_loaded_) {
        // Megabytes of font file: read when first shown, not on every start of the game.
        add_chinese_font(16);
        // Set whether or not a font was found, so a system without one is not searched again each
        // frame.
        font_loaded_ = true;
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    draw_gizmos(w);
    panel_.draw(w);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Inspector::draw_gizmos(World& w) {
    const render::Camera* camera = nullptr;
    // Picks the enabled camera of lowest depth that draws to the window. The strict comparison
    // keeps the first of equals: among depths 2, 0 and 0 it is the second camera.
    for (Component* c : w.components_named("Camera", false)) {
        auto* cam = static_cast<render::Camera*>(c);
        if (cam->active_and_enabled() && !cam->target && (!camera || cam->depth < camera->depth))
            camera = cam;
    }
    if (!camera) return;
    const Vec2 screen = render::render_system(w).screen_size();
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    for (const Gizmos::Line& l : gizmos(w).lines()) {
        const Vec3 a = camera->world_to_screen(l.a, screen);
        const Vec3 b = camera->world_to_screen(l.b, screen);
        // One end at or before the near plane drops the whole line; nothing is clipped to the
        // visible part.
        if (a.z <= camera->near || b.z <= camera->near) continue;  // behind the camera
        const Color& c = l.colour;
        list->AddLine({a.x, a.y}, {b.x, b.y}, ImGui::GetColorU32(ImVec4(c.r, c.g, c.b, c.a)), 2);
    }
}

}  // namespace engine::inspector
