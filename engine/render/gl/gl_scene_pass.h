#pragma once
// Draws what the cameras see: sky or clear colour, opaque renderers, then see-through ones
// from far to near, lit by the sun (with its shadow), the ambient and sky light and the lamps
// nearest the camera.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/render_system.h"
#include "engine/render/shader.h"

namespace engine::render {
class Camera;
class Material;
class MeshRenderer;
}  // namespace engine::render

namespace engine::render::gl {

/// Where a camera's picture goes.
struct Target {
    GLuint framebuffer = 0;
    Vec2 size{0};  ///< pixels
};

class ScenePass {
  public:
    ScenePass();
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    /// Draws every enabled camera; returns whether any drew into `screen`.
    bool render(World& w, const Target& screen, Resources& res, FrameStats& stats);

  private:
    struct ShaderProgram {
        Program program;
        Shader shader;
        bool ok = false;
        uint64_t prepared = 0;  // camera pass whose uniforms are set
        // The lights last uploaded, so that neighbours lit alike skip the upload.
        std::array<uint8_t, kMaxLights> lights{};
        uint8_t light_count = 0xff;
    };
    struct Visible {
        MeshRenderer* renderer;
        const GpuMesh* mesh;
        Mat4 model;
        glm::mat3 normal;
        Vec3 centre;
        float radius;
        uint32_t layer_bit;
        std::array<uint8_t, kMaxLights> lights;  // indices into lights_: suns, then nearest lamps
        uint8_t light_count;
        LightLayout layout;  // how many of those are suns and lamps
        uint64_t light_key;  // the light indices packed: equal keys, equal lights
    };
    struct LightData {
        Vec4 pos, dir, color;
        Vec3 where;
        bool directional;
    };
    struct DrawItem {
        const Visible* v;
        SubMesh sub;
        Material* material;      // none in the shadow pass
        ShaderProgram* program;  // none in the shadow pass
        float distance;
    };
    /// Items drawn alike (program, material, mesh, submesh and lights), one instanced draw;
    /// their instances at `first` in the instance buffer.
    struct Batch {
        size_t first, count;
    };

    ShaderProgram& program_for(const std::string& shader, LightLayout lights, EventLog& log);
    void gather(World& w, Resources& res);
    void draw_camera(World& w, Camera& cam, const Target& t, Resources& res, FrameStats& stats);
    void draw_sky(const RenderSettings& s, const Mat4& view_proj);
    void draw_shadow_map(const Camera& cam, const RenderSettings& s, FrameStats& stats);
    void ensure_shadow_map(int size);
    void prepare(ShaderProgram& p, const Camera& cam, const Mat4& view_proj,
                 const RenderSettings& s);
    void pick_lights(Visible& v) const;
    void upload_lights(ShaderProgram& p, const Visible& v) const;
    void bind_material(ShaderProgram& p, const Material& m, Resources& res);
    void batch_opaque(std::vector<DrawItem>& items, std::vector<Batch>& batches);
    static void batch_in_order(const std::vector<DrawItem>& items, std::vector<Batch>& batches);
    void upload_instances(const std::vector<DrawItem>& items);
    void draw_batch(const DrawItem& d, const Batch& b, FrameStats& stats) const;

    // By shader name, then by the lights the program is built for (none for unlit shaders).
    std::map<std::string, std::map<LightLayout, std::unique_ptr<ShaderProgram>>, std::less<>>
        programs_;
    std::unique_ptr<ShaderProgram> error_program_;
    uint64_t shaders_version_ = 0;
    Program sky_;
    // The first sun's shadow: a depth map seen from the sun over the area ahead of the first
    // window camera, and the matrix from the world into its texture (x, y) and depth (z).
    Program shadow_program_;
    GLuint shadow_framebuffer_ = 0, shadow_texture_ = 0;
    int shadow_size_ = 0;  // texels a side
    bool shadow_drawn_ = false;
    Mat4 shadow_matrix_{1};
    const LightData* sun_ = nullptr;  // the first enabled sun, if any
    GLuint empty_vao_ = 0;
    FrameStats* stats_ = nullptr;  // the frame being drawn
    uint64_t pass_ = 0;
    std::vector<Visible> visible_;
    std::vector<LightData> lights_;
    std::vector<DrawItem> items_, blended_, sorted_;  // a camera's (or the shadow's) draws
    std::vector<Batch> batches_, runs_;
    GLuint instance_buffer_ = 0;
    std::vector<float> instances_;
    std::string scratch_;
};

}  // namespace engine::render::gl
