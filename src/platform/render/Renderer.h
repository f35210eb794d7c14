#pragma once
// Renderer: draws the scene at the end of each frame. The window's GLES renderer implements it;
// headless runs have none (the engine then draws nothing).

namespace engine {

class Scene;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(Scene& scene) = 0;
};

}  // namespace engine
