#pragma once
// Base of everything that lives in a scene: objects and their components.
#include <memory>
#include <string>

namespace sl {

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string n) { name_ = std::move(n); }
    int instanceId() const { return instanceId_; }

    // True once the object has actually been removed (end of the frame of its Destroy call).
    bool IsDestroyed() const { return destroyed_; }
    // True from the Destroy call on.
    bool IsPendingDestroy() const { return pendingDestroy_ || destroyed_; }

    std::shared_ptr<Object> SharedFromThisObject() { return shared_from_this(); }

protected:
    Object();
    std::string name_;

private:
    friend class Lifecycle;
    friend class GameObject;
    int instanceId_;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
};

} // namespace sl
