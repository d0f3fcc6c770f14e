#pragma once
// Draws the UI's screen-space quads over the 3D picture, in list order, batched by texture
// and clip rectangle.
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/gl_scene_pass.h"
#include "engine/render/render_system.h"

namespace engine::render::gl {

class UiPass {
  public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    /// Positions are scaled from the list's screen size to the target's.
    void draw(const DrawList& list, const Target& target, Resources& res, EventLog& log,
              FrameStats& stats);

  private:
    struct UiTextureCopy {
        std::string name;
        uint64_t version = 0;
        GLuint texture = 0;  // own upload of pixels made in code
        TextureRef file;     // a texture found by name
        uint64_t used = 0;
    };
    GLuint texture_for(const DrawQuad& q, Resources& res, EventLog& log);
    GLuint atlas_texture(const GlyphAtlasPixels& a);
    void forget_unused();

    Program program_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t index_quads_ = 0;
    GLuint atlas_ = 0;
    uint64_t atlas_version_ = 0;
    std::unordered_map<const Texture*, UiTextureCopy> textures_;
    uint64_t frame_ = 0;
    std::vector<float> vertices_;
    std::vector<const DrawQuad*> shown_;  // this frame's quads that are not wholly clear
};

}  // namespace engine::render::gl
