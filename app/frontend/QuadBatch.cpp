#include "app/frontend/QuadBatch.h"

#include "app/frontend/Shaders.h"
#include "engine/services/Log.h"

namespace starlume::frontend {

QuadBatch::QuadBatch() {
    std::string error;
    ready_ = program_.Build(shaders::kColorVertex, shaders::kColorFragment, error);
    if (!ready_) sl::log::Error("the vertex-list shader did not build: {}", error);
    viewProjLoc_ = program_.Uniform("uViewProj");
    textureLoc_ = program_.Uniform("uTex");
    buffer_.Attribute(0, 3, 9, 0);
    buffer_.Attribute(1, 2, 9, 3);
    buffer_.Attribute(2, 4, 9, 5);
    floats_.reserve(9 * 6 * 256);
}

void QuadBatch::Begin(const sl::Matrix4x4& viewProj, const Texture2D& texture) {
    Flush();
    program_.Use();
    glUniformMatrix4fv(viewProjLoc_, 1, GL_FALSE, viewProj.m);
    glUniform1i(textureLoc_, 0);
    texture_ = &texture;
}

void QuadBatch::SetTexture(const Texture2D& texture) {
    if (texture_ == &texture) return;
    Flush();
    texture_ = &texture;
}

void QuadBatch::Triangle(const ColorVertex& a, const ColorVertex& b, const ColorVertex& c) {
    for (const ColorVertex* v : {&a, &b, &c})
        floats_.insert(floats_.end(), {v->position.x, v->position.y, v->position.z, v->uv.x, v->uv.y, v->color.r,
                                       v->color.g, v->color.b, v->color.a});
}

void QuadBatch::Quad(const ColorVertex& a, const ColorVertex& b, const ColorVertex& c, const ColorVertex& d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void QuadBatch::Flush() {
    if (floats_.empty() || !texture_) {
        floats_.clear();
        return;
    }
    program_.Use();
    texture_->Bind(0);
    buffer_.UploadVertices(floats_.data(), floats_.size());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(floats_.size() / 9));
    floats_.clear();
}

} // namespace starlume::frontend
