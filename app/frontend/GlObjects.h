#pragma once
// Small owners of OpenGL objects and the shader program helper. Everything that draws goes
// through these, so a context loss or shutdown frees what was made.
#include <cstdint>
#include <string>
#include <string_view>

#include <epoxy/gl.h>

namespace starlume::frontend {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; false with the driver's message on failure.
    bool Build(std::string_view vertexSource, std::string_view fragmentSource, std::string& error);
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLuint id() const { return program_; }

private:
    GLuint program_ = 0;
};

// A vertex array with one dynamic or static vertex buffer and an optional index buffer.
class VertexBuffer {
public:
    VertexBuffer();
    ~VertexBuffer();
    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;

    void Bind() const { glBindVertexArray(vao_); }
    // Describes float attribute `index` of `components` floats at `offsetFloats` in a vertex of
    // `strideFloats` floats.
    void Attribute(GLuint index, int components, int strideFloats, int offsetFloats);
    // Uploads vertices (growing the buffer only when needed, so steady-state frames allocate nothing).
    void UploadVertices(const float* data, std::size_t floatCount, GLenum usage = GL_DYNAMIC_DRAW);
    void UploadIndices(const std::uint32_t* data, std::size_t count, GLenum usage = GL_STATIC_DRAW);
    std::size_t indexCount() const { return indexCount_; }

private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    std::size_t vboBytes_ = 0, eboBytes_ = 0, indexCount_ = 0;
};

class Texture2D {
public:
    Texture2D() = default;
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;
    Texture2D(Texture2D&& o) noexcept;
    Texture2D& operator=(Texture2D&& o) noexcept;

    // RGBA8 pixels, rows from the top. Repeats in both directions, mipmapped when asked.
    void Upload(int width, int height, const std::uint8_t* rgba, bool mipmaps = true);
    // RGB8 pixels, rows from the top (camera frames); reallocates only when the size changes.
    void UploadRgb(int width, int height, const std::uint8_t* rgb);
    void Bind(int unit = 0) const;
    bool valid() const { return id_ != 0; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint id_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace starlume::frontend
