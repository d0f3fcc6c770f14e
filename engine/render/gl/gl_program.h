#pragma once
// A linked GLSL program with its uniform locations looked up once by name.
#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::render::gl {

class Program {
  public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// Compiles and links; on failure returns false and says why in `error`.
    bool build(const std::string& vertex, const std::string& fragment, std::string& error);
    GLuint id() const { return id_; }
    /// -1 when the program has no such uniform (or it was optimised away).
    GLint uniform(std::string_view name);

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint, Hash, std::equal_to<>> locations_;
};

}  // namespace engine::render::gl
