/*
 * Keeps a tree of shared nodes with raw pointers back to the parent, and handles their entry into
 * a running scene, their actions and their transforms. Additions go through attach and removals
 * through detach, which keep parent_, children_ and running_ in step. Draw order is restored
 * lazily: changes set childrenUnsorted_, and children() sorts before it hands out the list.
 * enterTree and exitTree walk a subtree, and stepActions lets callbacks start or stop actions
 * while it runs.
 */
#include "engine/node.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/screen.hpp"

namespace arpg::engine {

Node::Node() = default;

// The flags and listeners are shared, so other holders may outlive the node; clearing alive tells
// them it is gone. Children may be held elsewhere too and must not keep a pointer to a dead
// parent.
Node::~Node() {
  for (auto& slot : actions_)
    *slot.alive = false;
  for (auto& l : listeners_)
    l->alive = false;
  for (auto& child : children_)
    child->parent_ = nullptr;
  if (attachment_)
    attachment_->nodeGone();
}

NodePtr Node::create() {
  return makeNode<Node>();
}

void Node::addChild(NodePtr child) {
  addChild(std::move(child), 0);
}

void Node::addChild(NodePtr child, int z) {
  if (!child)
    return;
  attach(std::move(child), z);
}

void Node::addChild(NodePtr child, int z, int tag) {
  if (!child)
    return;
  // Set before attach, which may run onEnter at once; onEnter then already sees the tag.
  child->setTag(tag);
  attach(std::move(child), z);
}

void Node::addChild(NodePtr child, int z, std::string_view name) {
  if (!child)
    return;
  child->setName(std::string(name));
  attach(std::move(child), z);
}

void Node::attach(NodePtr child, int z) {
  // A node has one parent; adding it elsewhere moves it without cleaning it up.
  if (child->parent_ == this)
    return;
  // The walk starts at this node, so adding a node to itself is refused as well.
  for (const Node* p = this; p; p = p->parent_) {
    if (p == child.get())
      return;  // would make a cycle
  }
  // Without clean-up the moved node keeps its actions, though onExit still runs if it was running.
  if (child->parent_)
    child->removeFromParent(false);
  child->parent_ = this;
  child->z_ = z;
  // With siblings at z 0 and 5, a newcomer at 3 marks the list unsorted. One at 5 does not,
  // because its higher arrival number already puts it last.
  child->arrival_ = ++arrivals_;
  // The newest arrival: its place in draw order is the end unless a sibling has a higher z.
  if (!children_.empty() && children_.back()->z_ > z)
    childrenUnsorted_ = true;
  children_.push_back(child);
  if (running_)
    enterTree(*child);
}

// The child leaves the list first, then exits and is cleaned up, and loses parent_ last, so onExit
// can still reach the parent.
void Node::detach(std::size_t index, bool clean) {
  NodePtr child = children_[index];  // keeps it alive until the end of this call
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  if (child->running_)
    exitTree(*child);
  if (clean)
    child->cleanup();
  child->parent_ = nullptr;
}

void Node::sortChildren() const {
  std::sort(children_.begin(), children_.end(), [](const NodePtr& x, const NodePtr& y) {
    return x->z_ != y->z_ ? x->z_ < y->z_ : x->arrival_ < y->arrival_;
  });
  childrenUnsorted_ = false;
}

// A null pointer or a node that is not a direct child matches nothing, so the removals by tag and
// by name can pass on a failed lookup.
void Node::removeChild(Node* child, bool clean) {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == child) {
      detach(i, clean);
      return;
    }
  }
}

void Node::removeChildByTag(int tag, bool clean) {
  removeChild(childByTag(tag), clean);
}

void Node::removeChildByName(std::string_view name, bool clean) {
  removeChild(childByName(name), clean);
}

void Node::removeAllChildren(bool clean) {
  children();  // taken off in reverse draw order
  while (!children_.empty())
    detach(children_.size() - 1, clean);
}

void Node::removeFromParent(bool clean) {
  if (parent_)
    parent_->removeChild(this, clean);
}

// When several children share a tag, the first in draw order is found, since children() sorts
// before the scan.
Node* Node::childByTag(int tag) const {
  for (const auto& c : children()) {
    if (c->tag_ == tag)
      return c.get();
  }
  return nullptr;
}

Node* Node::childByName(std::string_view name) const {
  for (const auto& c : children()) {
    if (c->name_ == name)
      return c.get();
  }
  return nullptr;
}

void Node::setLocalZOrder(int z) {
  // arrival_ stays as it was: among siblings of the new z the node is placed by when it was added,
  // not by when its z changed.
  z_ = z;
  if (parent_)
    parent_->childrenUnsorted_ = true;
}

bool Node::isShown() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->visible_)
      return false;
  }
  return true;
}

// rotation_ counts clockwise and the matrix counter-clockwise, hence the minus sign. The shift
// applies first, so the anchor lands on position_: with size 100x40 and anchor (0.5, 0.5), the
// local point (50, 20) maps there.
Affine Node::nodeToParent() const {
  double rad = -rotation_ * std::numbers::pi / 180.0;
  double cs = std::cos(rad), sn = std::sin(rad);
  Vec2 ap{anchor_.x * size_.width, anchor_.y * size_.height};
  Affine m{cs * scaleX_, sn * scaleX_, -sn * scaleY_, cs * scaleY_, position_.x, position_.y};
  Affine shift{1, 0, 0, 1, -ap.x, -ap.y};
  return m.after(shift);
}

Affine Node::nodeToWorld() const {
  Affine m = nodeToParent();
  for (const Node* p = parent_; p; p = p->parent_)
    m = p->nodeToParent().after(m);
  return m;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
  return nodeToWorld().inverse().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
  return nodeToWorld().apply(local);
}

void Node::enterTree(Node& root) {
  // Set before onEnter, so that a child added from there is entered at once and the loop below
  // skips it.
  root.running_ = true;
  root.onEnter();
  root.children();
  // Children added by onEnter are entered by addChild itself.
  for (std::size_t i = 0; i < root.children_.size(); ++i) {
    // The index and the held copy stay valid if an onEnter changes this list during the walk.
    NodePtr c = root.children_[i];
    if (!c->running_)
      enterTree(*c);
  }
}

// Mirrors enterTree: children leave before their parent, and running_ stays true until onExit has
// returned.
void Node::exitTree(Node& root) {
  root.children();
  for (std::size_t i = 0; i < root.children_.size(); ++i) {
    NodePtr c = root.children_[i];
    if (c->running_)
      exitTree(*c);
  }
  root.onExit();
  root.running_ = false;
}

void Node::onEnter() {}
void Node::onExit() {}

int Node::runAction(ActionPtr action) {
  if (!action)
    return 0;
  // Ids start at 1, so the 0 returned for a null action never names a real one.
  int id = nextActionId_++;
  std::shared_ptr<Action> held(std::move(action));
  held->start(*this);
  actions_.push_back(ActionSlot{id, std::move(held), std::make_shared<bool>(true)});
  return id;
}

void Node::stopAction(int id) {
  // stepActions may be holding a copy of the slot; the shared flag tells it that the action was
  // stopped.
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    if (actions_[i].id == id) {
      *actions_[i].alive = false;
      actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

void Node::stopAllActions() {
  for (auto& slot : actions_)
    *slot.alive = false;
  actions_.clear();
}

std::size_t Node::actionCount() const {
  return actions_.size();
}

void Node::stepActions(double dt) {
  if (actions_.empty())
    return;
  // Slots stay in the order of their ids. Actions started by a callback during this step have
  // ids above `last` and begin at the next step.
  const int last = actions_.back().id;
  int next = actions_.front().id;
  for (;;) {
    // Searching by id survives changes made by callbacks. With ids 3, 4 and 6, if action 3 stops 4
    // and starts 7, the search from 4 finds 6, and 7 is past last and waits.
    auto it = std::lower_bound(actions_.begin(), actions_.end(), next,
                               [](const ActionSlot& s, int id) { return s.id < id; });
    if (it == actions_.end() || it->id > last)
      return;
    ActionSlot slot = *it;  // holds the action while a callback may stop it
    next = slot.id + 1;
    ActionContext ctx{*this, *slot.alive};
    slot.action->step(ctx, dt);
    if (*slot.alive && slot.action->done())
      stopAction(slot.id);
  }
}

void Node::addTouchListener(TouchListenerPtr listener) {
  if (listener)
    listeners_.push_back(std::move(listener));
}

// Only actions end here; the subtree keeps its shape and its listeners.
void Node::cleanup() {
  stopAllActions();
  children();
  for (std::size_t i = 0; i < children_.size(); ++i) {
    NodePtr c = children_[i];
    c->cleanup();
  }
}

std::shared_ptr<Scene> Scene::create() {
  auto s = makeNode<Scene>();
  s->setContentSize(kDesignSize);
  return s;
}

std::shared_ptr<Layer> Layer::create() {
  auto l = makeNode<Layer>();
  l->setContentSize(kDesignSize);
  return l;
}

std::shared_ptr<LayerColor> LayerColor::create(Color3 color, std::uint8_t opacity, Size size) {
  auto l = makeNode<LayerColor>();
  l->setColor(color);
  l->setOpacity(opacity);
  l->setContentSize(size);
  return l;
}

std::string LayerColor::describe() const {
  Color3 c = color();
  return "color=" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
         " opacity=" + std::to_string(opacity());
}

}  // namespace arpg::engine
