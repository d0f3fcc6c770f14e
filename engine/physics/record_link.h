#pragma once
// A component's link to its record in the physics world. A copied component starts
// unlinked: the copy registers itself when it is enabled.

namespace engine {

template <class T>
class RecordLink {
  public:
    RecordLink() = default;
    RecordLink(const RecordLink&) {}
    RecordLink& operator=(const RecordLink&) { return *this; }
    T* get() const { return p_; }
    void set(T* p) { p_ = p; }

  private:
    T* p_ = nullptr;
};

}  // namespace engine
