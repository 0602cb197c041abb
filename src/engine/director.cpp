#include "engine/director.hpp"

#include <algorithm>

#include "engine/stand_in_surface.hpp"

namespace arpg::engine {

namespace {

// Draw order: children below zero, the node, then the other children.
void visit(Node& n, std::vector<NodePtr>& out) {
  const std::vector<NodePtr>& kids = n.children();
  std::size_t i = 0;
  for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i)
    visit(*kids[i], out);
  out.push_back(n.shared_from_this());
  for (; i < kids.size(); ++i)
    visit(*kids[i], out);
}

}  // namespace

Director::Director()
    : surface_(std::make_shared<StandInSurface>()),
      measuring_(surface_),
      layouts_(std::make_unique<LayoutLoader>(*this)) {}

Director::~Director() {
  touches_.clear();
  if (scene_)
    Node::exitTree(*scene_);
}

void Director::setSurface(std::shared_ptr<Surface> surface) {
  if (!surface)
    return;
  surface_ = std::move(surface);
  measuring_ = surface_;
}

void Director::draw() {
  if (scene_)
    surface_->draw(*scene_);
}

void Director::runScene(std::shared_ptr<Scene> scene) {
  touches_.clear();
  if (scene_)
    Node::exitTree(*scene_);
  scene_ = std::move(scene);
  if (scene_)
    Node::enterTree(*scene_);
}

Scene& Director::ensureScene() {
  if (!scene_)
    runScene(Scene::create());
  return *scene_;
}

void Director::retainUntilNextStep(NodePtr node) {
  if (node)
    retained_.push_back(std::move(node));
}

void Director::drainRetained() {
  // Two lists that trade places keep their room; destructors that retain again fill the
  // other one, which waits for the next step.
  drained_.swap(retained_);
  drained_.clear();
}

void Director::advance(double dt) {
  drainRetained();
  if (dt < 0)
    dt = 0;
  now_ += dt;
  if (!scene_)
    return;
  // The list keeps its room from step to step, so a steady frame allocates nothing.
  std::vector<NodePtr> order = std::move(stepOrder_);
  order.clear();
  visit(*scene_, order);
  for (const NodePtr& n : order) {
    // An earlier callback of this step may have taken the node out of the scene.
    if (n->isRunning() && n->actionCount() > 0)
      n->stepActions(dt);
  }
  order.clear();
  stepOrder_ = std::move(order);
}

std::vector<std::pair<NodePtr, TouchListenerPtr>> Director::listenersInOrder() const {
  std::vector<std::pair<NodePtr, TouchListenerPtr>> out;
  if (!scene_)
    return out;
  std::vector<NodePtr> order;
  visit(*scene_, order);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    for (const auto& l : (*it)->touchListeners())
      out.emplace_back(*it, l);
  }
  return out;
}

void Director::touchBegan(int id, Vec2 p) {
  ActiveTouch active{Touch{id, p, p, p}, {}};
  for (auto& [node, l] : listenersInOrder()) {
    if (!l->alive || !l->enabled || !node->isRunning() || !l->began)
      continue;
    if (!l->began(active.touch))
      continue;
    active.claims.push_back(Claim{node, l});
    if (l->swallow)
      break;
  }
  touches_[id] = std::move(active);
}

template <class F>
void Director::forClaims(int id, Vec2 p, bool finish, F call) {
  auto it = touches_.find(id);
  if (it == touches_.end())
    return;
  it->second.touch.previous = it->second.touch.location;
  it->second.touch.location = p;
  Touch t = it->second.touch;
  std::vector<Claim> claims = it->second.claims;
  if (finish)
    touches_.erase(it);
  for (const Claim& c : claims) {
    NodePtr node = c.node.lock();  // held for the call: a handler may remove its own node
    if (!node || !node->isRunning() || !c.listener->alive)
      continue;
    call(*c.listener, t);
  }
}

void Director::touchMoved(int id, Vec2 p) {
  forClaims(id, p, false, [](TouchListener& l, const Touch& t) {
    if (l.moved)
      l.moved(t);
  });
}

void Director::touchEnded(int id, Vec2 p) {
  forClaims(id, p, true, [](TouchListener& l, const Touch& t) {
    if (l.ended)
      l.ended(t);
  });
}

void Director::touchCancelled(int id) {
  auto it = touches_.find(id);
  if (it == touches_.end())
    return;
  Vec2 p = it->second.touch.location;
  forClaims(id, p, true, [](TouchListener& l, const Touch& t) {
    if (l.cancelled)
      l.cancelled(t);
  });
}

void Director::tap(Vec2 p) {
  touchBegan(0, p);
  touchEnded(0, p);
}

}  // namespace arpg::engine
