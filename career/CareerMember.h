// The part of a saved career component that knows which career it belongs to. The owning
// UserManager attaches each component when it builds or loads it, and re-attaches one that
// moves to it; a component reaches its siblings through that career, never through a global.
// A plain pointer: the owner outlives its components and a component never keeps it alive.
#pragma once

namespace velmora {

class UserManager;

class CareerMember {
public:
    void attach(UserManager& career) { career_ = &career; }
    bool isAttached() const { return career_ != nullptr; }
    // The owning career; only once attached.
    UserManager& career() const { return *career_; }

protected:
    CareerMember() = default;
    ~CareerMember() = default;

private:
    UserManager* career_ = nullptr;
};

}  // namespace velmora
