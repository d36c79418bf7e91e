// A controller's weak reference to a view of its scene, filled by name when the view loads.
// It reads as nullptr once the view has left every owner.
#pragma once
#include <memory>

namespace velmora::platform::ui {

class View;

template <class T>
class Outlet {
public:
    T* get() const { return ptr_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return !ptr_.expired(); }
    std::shared_ptr<T> lock() const { return ptr_.lock(); }
    void set(const std::shared_ptr<T>& p) { ptr_ = p; }

private:
    std::weak_ptr<T> ptr_;
};

}  // namespace velmora::platform::ui
