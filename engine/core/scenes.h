#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/group.h"

namespace engine {

struct SceneEvent {
  std::string phase{};                        // "will" or "did" (empty for create/destroy)
  std::map<std::string, std::string> params{};  // handed over by gotoScene
};

// A named scene. The composer makes its view before create() and destroys it
// when the scene is left, so entering again starts from a fresh object.
class Scene {
 public:
  virtual ~Scene() = default;
  virtual void create(SceneEvent&) {}
  virtual void show(SceneEvent&) {}
  virtual void hide(SceneEvent&) {}
  virtual void destroy(SceneEvent&) {}
  Group* view() const { return view_.get(); }

 private:
  friend class Composer;
  std::shared_ptr<Group> view_;
  std::string name_;
};

struct SceneOptions {
  std::string effect{};  // "", "fade", "crossFade", "zoomInOut"
  int time = 500;      // ms for the whole effect
  std::map<std::string, std::string> params{};
};

class Composer {
 public:
  Composer();
  void registerScene(const std::string& name, std::function<std::unique_ptr<Scene>()> factory);
  // Unknown names say so on the console and change nothing.
  bool gotoScene(const std::string& name, const SceneOptions& options = {});

  // The root of everything drawn. Scene views live in its first child; whatever
  // the game inserts into the stage sits above every scene and survives changes.
  Group* stage() const { return stage_.get(); }
  Group* sceneLayer() const { return scenes_.get(); }
  Scene* current() const { return current_.get(); }
  std::string currentName() const { return current_ ? current_->name_ : std::string(); }
  // Changes every time a scene is entered; delayed calls remember it.
  uint64_t visit() const { return visit_; }
  bool changing() const { return static_cast<bool>(effect_); }
  // With recycling off, a left scene keeps its view (hidden) and is shown again on return.
  bool recycleOnSceneChange = true;

  void update(int64_t nowMs);  // drives the change effect
  void reset();                // drops every scene and the stage's content

 private:
  struct Effect {
    std::string kind;
    int64_t start;
    int time;
    std::shared_ptr<Scene> from, to;
    SceneEvent event;
  };
  void finishChange();
  void applyEffect(float t);
  std::map<std::string, std::function<std::unique_ptr<Scene>()>> factories_;
  std::map<std::string, std::shared_ptr<Scene>> kept_;
  std::shared_ptr<Group> stage_, scenes_;
  std::shared_ptr<Scene> current_;
  std::unique_ptr<Effect> effect_;
  uint64_t visit_ = 0;
};

Composer& composer();

// The utility layer's one-shot call after a delay: it cannot be cancelled, and one
// scheduled while a scene was current does nothing once that scene has been left.
void delayedCall(int delayMs, std::function<void()> fn);

}  // namespace engine
