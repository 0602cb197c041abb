#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action.hpp"
#include "engine/geometry.hpp"
#include "engine/touch.hpp"

namespace arpg::engine {

class Node;
using NodePtr = std::shared_ptr<Node>;

// Attaches script-side data to a node (the window object of a node class). The node owns it
// and tells it when the node goes, so that nothing keeps reaching a node that is gone.
struct NodeAttachment {
  virtual ~NodeAttachment() = default;
  virtual void nodeGone() {}
};

// A node of the retained scene graph. Nothing draws it; a host maps it onto its renderer.
// A parent owns its children. Actions and touch listeners belong to the node they run on and
// pause while the node is out of the running scene. Actions end when the node is cleaned up
// (removed with clean-up, the default); listeners end with the node itself, so that a node
// taken out and put back (a reused table cell) keeps its buttons working.
class Node : public std::enable_shared_from_this<Node> {
 public:
  static constexpr int kNoTag = -1;

  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  static NodePtr create();
  // The kind as the tree dump writes it.
  virtual std::string_view kind() const { return "Node"; }

  // --- the tree ---
  void addChild(NodePtr child);
  void addChild(NodePtr child, int z);
  void addChild(NodePtr child, int z, int tag);
  void addChild(NodePtr child, int z, std::string_view name);
  void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(std::string_view name, bool cleanup = true);
  void removeAllChildren(bool cleanup = true);
  void removeFromParent(bool cleanup = true);
  Node* childByTag(int tag) const;
  Node* childByName(std::string_view name) const;
  // In draw order: by z, then by the order in which they were added.
  const std::vector<NodePtr>& children() const {
    if (childrenUnsorted_)
      sortChildren();
    return children_;
  }
  Node* parent() const { return parent_; }

  // --- properties ---
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  Vec2 position() const { return position_; }
  void setPosition(Vec2 p) { position_ = p; }
  void setPosition(double x, double y) { position_ = {x, y}; }
  Vec2 anchorPoint() const { return anchor_; }
  void setAnchorPoint(Vec2 a) { anchor_ = a; }
  Size contentSize() const { return size_; }
  virtual void setContentSize(Size s) { size_ = s; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  void setScale(double s) { scaleX_ = scaleY_ = s; }
  void setScaleX(double s) { scaleX_ = s; }
  void setScaleY(double s) { scaleY_ = s; }
  // Degrees, clockwise as on screen.
  double rotation() const { return rotation_; }
  void setRotation(double degrees) { rotation_ = degrees; }
  Color3 color() const { return color_; }
  void setColor(Color3 c) { color_ = c; }
  std::uint8_t opacity() const { return opacity_; }
  void setOpacity(std::uint8_t o) { opacity_ = o; }
  bool isVisible() const { return visible_; }
  void setVisible(bool v) { visible_ = v; }
  // Visible itself and every ancestor visible.
  bool isShown() const;
  int localZOrder() const { return z_; }
  void setLocalZOrder(int z);

  // --- geometry ---
  Affine nodeToParent() const;
  Affine nodeToWorld() const;
  Vec2 convertToNodeSpace(Vec2 world) const;
  Vec2 convertToWorldSpace(Vec2 local) const;
  // Whether (0, 0)-(width, height) holds a point of the node's own space.
  bool contentHolds(Vec2 local) const { return Rect{{0, 0}, size_}.contains(local); }

  // --- the running scene ---
  bool isRunning() const { return running_; }

  // --- actions ---
  // Runs an action on this node; answers an id for stopAction. It steps only while the node
  // is running.
  int runAction(ActionPtr action);
  void stopAction(int id);
  void stopAllActions();
  std::size_t actionCount() const;
  // Advances this node's actions by dt (called by the director's clock).
  void stepActions(double dt);

  // --- touch ---
  void addTouchListener(TouchListenerPtr listener);
  const std::vector<TouchListenerPtr>& touchListeners() const { return listeners_; }

  // Stops the actions of this node and its subtree.
  void cleanup();

  // A replaced attachment is told that the node is gone for it.
  void setAttachment(std::shared_ptr<NodeAttachment> a) {
    if (attachment_ && attachment_ != a)
      attachment_->nodeGone();
    attachment_ = std::move(a);
  }
  template <class T>
  std::shared_ptr<T> attachmentAs() const {
    return std::dynamic_pointer_cast<T>(attachment_);
  }

  // Makes `scene` the root of a running tree (the director calls this for its scene).
  static void enterTree(Node& root);
  static void exitTree(Node& root);

  // A line of the text dump: the kind-specific fields after the common ones.
  virtual std::string describe() const { return {}; }

 protected:
  virtual void onEnter();
  virtual void onExit();

 private:
  struct ActionSlot {
    int id = 0;
    std::shared_ptr<Action> action;
    std::shared_ptr<bool> alive;
  };

  void attach(NodePtr child, int z);
  void detach(std::size_t index, bool cleanup);
  void sortChildren() const;

  Node* parent_ = nullptr;
  // Sorted into draw order when next read, not at every change: a layout adds its children one
  // by one, and keeping them sorted on the way would cost a pass over the siblings per child.
  mutable std::vector<NodePtr> children_;
  mutable bool childrenUnsorted_ = false;
  int tag_ = kNoTag;
  std::string name_;
  Vec2 position_;
  Vec2 anchor_;
  Size size_;
  double scaleX_ = 1;
  double scaleY_ = 1;
  double rotation_ = 0;
  Color3 color_;
  std::uint8_t opacity_ = 255;
  bool visible_ = true;
  bool running_ = false;
  int z_ = 0;
  int nextActionId_ = 1;
  // Ties between children of one z are broken by the order in which they were added to their
  // parent, so that draw and touch order never depend on the container's layout. Counted by the
  // parent, not the process: two scenes on two threads share no counter.
  std::uint64_t arrival_ = 0;
  std::uint64_t arrivals_ = 0;  // as a parent: children added so far
  std::vector<ActionSlot> actions_;
  std::vector<TouchListenerPtr> listeners_;
  std::shared_ptr<NodeAttachment> attachment_;
};

// The root of a running tree. The director runs one scene at a time.
class Scene : public Node {
 public:
  static std::shared_ptr<Scene> create();
  std::string_view kind() const override { return "Scene"; }
};

// A layer: a full-screen node that windows are built on.
class Layer : public Node {
 public:
  static std::shared_ptr<Layer> create();
  std::string_view kind() const override { return "Layer"; }
};

// A layer filled with one colour.
class LayerColor : public Layer {
 public:
  static std::shared_ptr<LayerColor> create(Color3 color, std::uint8_t opacity, Size size);
  std::string_view kind() const override { return "LayerColor"; }
  std::string describe() const override;
};

// Makes a node of a derived kind; keeps the creation pattern the same for every kind.
template <class T, class... A>
std::shared_ptr<T> makeNode(A&&... a) {
  return std::make_shared<T>(std::forward<A>(a)...);
}

}  // namespace arpg::engine
