#pragma once
// A scene object: name, tag, place in the hierarchy, transform, active flag, components.
// Objects are made and owned by the World; game code holds Ref<Object> or plain pointers
// that it does not keep across frames.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/reflect/describe.h"

namespace engine {

class Object : public Entity {
  public:
    Object(World& world, std::string name);
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string t) { tag_ = std::move(t); }
    /// Collision layer 0..31, read by physics and ray casts.
    int layer() const { return layer_; }
    void set_layer(int l) { layer_ = l; }

    // Hierarchy.
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    /// Moves the object under `p` (nullptr: to the root), keeping its world pose if asked.
    void set_parent(Object* p, bool keep_world_pose = true);
    /// Moves the object behind its siblings: drawn after them, hit before them.
    void set_as_last_sibling();
    /// A child by name or path ("Panel/menuback"), active or not.
    Object* find_child(std::string_view path) const;
    /// Slash-separated names from the root, for logs.
    std::string path() const;

    // Transform, local to the parent.
    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p);
    Quat local_rotation() const { return local_rotation_; }
    void set_local_rotation(Quat q);
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s);
    Vec3 local_euler_angles() const;  ///< degrees
    void set_local_euler_angles(Vec3 degrees);

    // Transform in the world.
    Vec3 position() const;  ///< metres
    void set_position(Vec3 p);
    Quat rotation() const;
    void set_rotation(Quat q);
    Vec3 euler_angles() const;  ///< degrees, each 0..360
    void set_euler_angles(Vec3 degrees);
    Vec3 lossy_scale() const;
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    void look_at(Vec3 target, Vec3 up = kUp);
    void translate(Vec3 world_offset) { set_position(position() + world_offset); }
    void rotate(Vec3 local_euler_degrees);
    Mat4 local_to_world() const;
    Mat4 world_to_local() const;
    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;
    Vec3 transform_direction(Vec3 local) const { return rotation() * local; }
    Vec3 inverse_transform_direction(Vec3 world) const { return glm::inverse(rotation()) * world; }
    /// Grows each time this object's world pose (or an ancestor's) may have changed.
    uint64_t pose_version() const;

    // Active flag.
    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool on);

    // Components.
    template <class T, class... Args>
    T* add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c), type_of<T>());
        return raw;
    }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_all() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// First component of type T on this object or below it.
    template <class T>
    T* get_in_children(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy_) return nullptr;
        if (auto* t = get<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->get_in_children<T>(include_inactive)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// The component whose type has this reflected name, or nullptr.
    Component* get_by_type_name(std::string_view type_name) const;
    void attach(std::unique_ptr<Component> c, const TypeInfo& type);

    /// Marks the object and everything below it for destruction at the end of the frame.
    void destroy();
    bool destroyed() const { return destroyed_; }
    /// Keeps this root object when another scene replaces the current one.
    void keep_across_scenes();
    bool kept_across_scenes() const { return survives_load_; }

  private:
    friend class World;
    void refresh_active(bool parent_active);
    void mark_pose_dirty();

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Vec3 local_position_{0};
    Quat local_rotation_{1, 0, 0, 0};
    Vec3 local_scale_{1};
    uint64_t pose_version_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool destroyed_ = false;
    bool survives_load_ = false;
    uint32_t scene_generation_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
