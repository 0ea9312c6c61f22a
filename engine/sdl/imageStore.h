#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/displayObject.h"
#include "engine/core/images.h"

struct SDL_Surface;

namespace engine {

// Decoded images on the CPU, one per file, with their desaturated and grayscale
// copies made once and kept. Sizes come from the file's header, so making an image
// object never decodes; a background thread decodes what is asked for ahead of time
// and the frame thread takes the pixels over. Drawing something not decoded yet
// decodes it on the spot, so nothing is ever drawn wrong, only late work is slow.
// An image asked for with a shrink is held (and decoded again) at that fraction of
// its size, its greyed copies too; its natural size stays the file's.
class ImageStore : public ImageSource {
 public:
  ImageStore() = default;
  ~ImageStore() override;
  ImageStore(const ImageStore&) = delete;
  ImageStore& operator=(const ImageStore&) = delete;

  std::optional<ImageSize> imageSize(const std::string& path) override;
  void prefetch(const std::string& path, unsigned greyed, int shrink) override;
  void release(const std::string& path) override;
  void poll() override { collect(); }

  // ARGB8888 surface, owned by the store; nullptr for a missing or corrupt file.
  SDL_Surface* surface(const std::string& path, FillEffect effect = FillEffect::None);
  // Takes over what the background thread has finished.
  void collect();
  bool isDecoded(const std::string& path) const;
  // The pixels are read on the CPU (a mask): they stay when a texture is made.
  void keepPixels(const std::string& path) { entry(path).keepPixels = true; }
  // A renderer made its own copy (a texture) of these pixels: the store lets go of them
  // until the image is needed again, and a prefetch skips it meanwhile.
  void uploaded(const std::string& path, FillEffect effect);
  // The renderer's copies are gone (it was destroyed or dropped them all).
  void forgetUploads();
  // Pixels decoded ahead of need and not uploaded yet, oldest first, so a renderer can
  // make their textures a few at a time before a screen shows them. False when none.
  bool nextToUpload(std::string& path, FillEffect& effect);
  // Bytes of pixels held (decoded images and their greyed copies).
  size_t bytesHeld() const { return bytes_; }
  // Bumped by clear(): renderers drop their textures when it changes.
  int generation() const { return generation_; }
  void clear();
  // Told the path whenever an image's pixels go, so a renderer drops its textures.
  using ReleaseListener = std::function<void(const std::string&)>;
  int addReleaseListener(ReleaseListener fn);
  void removeReleaseListener(int id);

 private:
  struct Entry {
    bool sizeKnown = false;
    std::optional<ImageSize> size;
    bool decoded = false;  // base holds the file's pixels (or nullptr for a bad file)
    bool failed = false;
    SDL_Surface* base = nullptr;
    uint32_t version = 0;              // counts decodes, so greyed copies know their source
    SDL_Surface* greyed[2] = {};       // desaturate, grayscale
    uint32_t greyedFrom[2] = {};
    bool uploaded[3] = {};  // by effect: a renderer holds a texture of it
    int shrink = 1;         // pixels held at 1/shrink of the file's size
    bool keepPixels = false;  // read on the CPU (a mask): never let go for a texture
  };
  struct Done {
    std::string path;
    SDL_Surface* base = nullptr;
    SDL_Surface* greyed[2] = {};
    std::string error;
  };
  Entry& entry(const std::string& path);
  void decodeNow(const std::string& path, Entry& e);
  void adopt(Done& d, bool prefetched);
  void freeEntry(Entry& e);
  void dropUploadedBase(Entry& e);
  void worker();
  void stopWorker();
  struct Job {
    std::string path, file;
    unsigned greyed = 0;
    int shrink = 1;
  };
  static Done decode(const std::string& path, const std::string& file, unsigned greyed, int shrink);

  std::unordered_map<std::string, Entry> entries_;
  std::deque<std::pair<std::string, FillEffect>> toUpload_;
  size_t bytes_ = 0;
  int generation_ = 0;
  std::vector<std::pair<int, ReleaseListener>> listeners_;
  int nextListener_ = 0;

  // Shared with the background thread: only paths in, finished pixels out.
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<Job> queue_;
  std::string working_;  // the path being decoded, while busy_
  bool busy_ = false;
  std::vector<Done> done_;
  bool stop_ = false;
  std::thread thread_;
};

ImageStore& imageStore();
// Registers the store as the core's image source (idempotent).
void useImageStore();

}  // namespace engine
