#pragma once
// A copy of a model object under a new parent: its name, transform, mesh renderers (sharing the
// original's materials) and children, all the way down. What the explorer bodies place of a
// pack's (or the scene's fallback) model.
namespace sl {
class GameObject;
class Transform;
} // namespace sl

namespace starlume::packs {

sl::GameObject* CopyModel(const sl::GameObject& model, sl::Transform* parent);

} // namespace starlume::packs
