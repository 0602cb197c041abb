#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/diagnostics.hpp"
#include "engine/layout_loader.hpp"
#include "engine/node.hpp"
#include "engine/surface.hpp"
#include "engine/touch.hpp"

namespace arpg::engine {

// The engine of one script state: the running scene, the clock that steps actions, the touch
// dispatcher, the layout loader with its registry of controllers, the sink of diagnostics and
// the surface, the host's edges that measure text and pictures and draw (surface.hpp). The host
// drives it: advance(dt) once a frame, then draw(); each touch of the screen as began, moved
// and ended (or cancelled), in world coordinates.
class Director {
 public:
  // With the stand-in's surface (StandInSurface) until the host installs its own.
  Director();
  ~Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  // --- the scene ---
  void runScene(std::shared_ptr<Scene> scene);
  Scene* scene() const { return scene_.get(); }
  // The running scene, made on first use.
  Scene& ensureScene();

  // --- the clock ---
  // Advances the clock by dt seconds: steps the actions of every running node, in draw order,
  // after dropping the nodes made since the last step that nothing took up.
  void advance(double dt);
  double now() const { return now_; }
  // Keeps a node alive until the next step of the clock, so that a node handed to the host is
  // still there when the host places it.
  void retainUntilNextStep(NodePtr node);
  void drainRetained();

  // --- touches (world coordinates) ---
  void touchBegan(int id, Vec2 p);
  void touchMoved(int id, Vec2 p);
  void touchEnded(int id, Vec2 p);
  void touchCancelled(int id);
  // A touch that begins and ends at one point.
  void tap(Vec2 p);
  // Listeners in the order a touch reaches them: front to back, children before parents.
  std::vector<std::pair<NodePtr, TouchListenerPtr>> listenersInOrder() const;

  // --- the host's edges ---
  // The surface that the labels and sprites made from now on measure with. Installed before the
  // first window is built: a label keeps the surface it was made with. None keeps the one there.
  void setSurface(std::shared_ptr<Surface> surface);
  Surface& surface() { return *surface_; }
  const Surface& surface() const { return *surface_; }
  // For the labels, which keep it.
  const MeasuringSurface& measuringSurface() const { return measuring_; }
  // Draws the running scene through the surface; nothing when there is none.
  void draw();
  // Draws only the tree under `root` (a part of the scene, as a tool shows it).
  void draw(const Node& root) { surface_->draw(root); }

  // --- shared resources ---
  LayoutLoader& layouts() { return *layouts_; }
  ControllerRegistry& controllers() { return controllers_; }

  void setDiagnostics(Diagnostics d) { diagnostics_ = std::move(d); }
  const Diagnostics& diagnostics() const { return diagnostics_; }
  void log(const std::string& line) const {
    if (diagnostics_)
      diagnostics_(line);
  }

 private:
  struct Claim {
    std::weak_ptr<Node> node;
    TouchListenerPtr listener;
  };
  struct ActiveTouch {
    Touch touch;
    std::vector<Claim> claims;
  };
  template <class F>
  void forClaims(int id, Vec2 p, bool finish, F call);

  std::shared_ptr<Scene> scene_;
  double now_ = 0;
  std::vector<NodePtr> retained_;
  std::vector<NodePtr> drained_;
  std::vector<NodePtr> stepOrder_;
  std::map<int, ActiveTouch> touches_;
  std::shared_ptr<Surface> surface_;
  MeasuringSurface measuring_;  // surface_, as the labels keep it
  ControllerRegistry controllers_;
  std::unique_ptr<LayoutLoader> layouts_;
  Diagnostics diagnostics_;
};

}  // namespace arpg::engine
