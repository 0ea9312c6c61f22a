#include "engine/sdl/imageStore.h"

#include <SDL.h>
#include <SDL_image.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/sdl/texturePages.h"

namespace engine {
namespace {
size_t bytesOf(const SDL_Surface* s) { return s ? size_t(s->pitch) * size_t(s->h) : 0; }

int greyIndex(FillEffect e) { return e == FillEffect::Desaturate ? 0 : 1; }

// Width and height from a PNG's header, without decoding it.
std::optional<ImageSize> pngSize(const std::string& file) {
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return std::nullopt;
  unsigned char h[24];
  size_t n = std::fread(h, 1, sizeof h, f);
  std::fclose(f);
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (n < sizeof h || std::memcmp(h, kSignature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return std::nullopt;
  auto be = [](const unsigned char* p) { return int(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]); };
  int w = be(h + 16), hh = be(h + 20);
  if (w <= 0 || hh <= 0) return std::nullopt;
  return ImageSize{w, hh};
}

// Integer forms of the core's colour effects (desaturate keeps the lightness,
// grayscale uses luma weights), one pass over the pixels.
SDL_Surface* makeGreyed(SDL_Surface* base, FillEffect effect) {
  SDL_Surface* v = SDL_CreateRGBSurfaceWithFormat(0, base->w, base->h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!v) return nullptr;
  const bool desat = effect == FillEffect::Desaturate;
  for (int y = 0; y < base->h; ++y) {
    const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(base->pixels) + y * base->pitch);
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(v->pixels) + y * v->pitch);
    for (int x = 0; x < base->w; ++x) {
      Uint32 p = src[x];
      Uint32 r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      Uint32 l = desat ? (std::max({r, g, b}) + std::min({r, g, b}) + 1) / 2 : (299 * r + 587 * g + 114 * b + 500) / 1000;
      dst[x] = (p & 0xff000000u) | (l << 16) | (l << 8) | l;
    }
  }
  return v;
}
// The file's pixels at 1/n of its width and height: each pixel the average of the block
// it covers, weighted by alpha so that see-through pixels lend no colour to the edges.
SDL_Surface* reduced(SDL_Surface* base, int n) {
  const int w = std::max(1, base->w / n), h = std::max(1, base->h / n);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  for (int y = 0; y < h; ++y) {
    const int y0 = y * base->h / h, y1 = (y + 1) * base->h / h;
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < w; ++x) {
      const int x0 = x * base->w / w, x1 = (x + 1) * base->w / w;
      uint64_t a = 0, r = 0, g = 0, b = 0;
      for (int yy = y0; yy < y1; ++yy) {
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(base->pixels) + yy * base->pitch);
        for (int xx = x0; xx < x1; ++xx) {
          const Uint32 p = src[xx], pa = p >> 24;
          a += pa;
          r += pa * ((p >> 16) & 255);
          g += pa * ((p >> 8) & 255);
          b += pa * (p & 255);
        }
      }
      const uint64_t count = uint64_t(x1 - x0) * uint64_t(y1 - y0);
      if (a == 0) {
        dst[x] = 0;
        continue;
      }
      const Uint32 oa = Uint32((a + count / 2) / count);
      auto c = [a](uint64_t v) { return Uint32((v + a / 2) / a); };
      dst[x] = oa << 24 | c(r) << 16 | c(g) << 8 | c(b);
    }
  }
  return out;
}
}  // namespace

ImageStore& imageStore() {
#ifdef __GLIBC__
  // Pixel buffers come and go by the megabyte: with a fixed threshold each one is its
  // own mapping and goes back to the system when freed, instead of leaving holes.
  static const bool fixedThreshold = mallopt(M_MMAP_THRESHOLD, 256 * 1024) != 0;
  (void)fixedThreshold;
#endif
  static ImageStore s;
  return s;
}

void useImageStore() {
  texturePages::install();
  setImageSource(&imageStore());
}

ImageStore::~ImageStore() {
  stopWorker();
  clear();
}

ImageStore::Entry& ImageStore::entry(const std::string& path) { return entries_[path]; }

ImageStore::Done ImageStore::decode(const std::string& path, const std::string& file, unsigned greyed,
                                    int shrink) {
  Done d;
  d.path = path;
  if (SDL_Surface* raw = IMG_Load(file.c_str())) {
    d.base = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
  }
  if (d.base && shrink > 1) {
    SDL_Surface* small = reduced(d.base, shrink);
    SDL_FreeSurface(d.base);
    d.base = small;
  }
  if (!d.base) {
    d.error = SDL_GetError();
    return d;
  }
  for (FillEffect e : {FillEffect::Desaturate, FillEffect::Grayscale})
    if (greyed & greyedBit(e)) d.greyed[greyIndex(e)] = makeGreyed(d.base, e);
  return d;
}

void ImageStore::adopt(Done& d, bool prefetched) {
  Entry& e = entry(d.path);
  if (e.decoded) {  // decoded on the spot meanwhile
    SDL_FreeSurface(d.base);
    for (auto* g : d.greyed) SDL_FreeSurface(g);
    return;
  }
  e.decoded = true;
  e.base = d.base;
  e.failed = !d.base;
  ++e.version;
  if (!d.base) {
    logLine("image: cannot load " + d.path + " (" + d.error + ")");  // once: the failure is kept
    e.sizeKnown = true;
    e.size.reset();
    return;
  }
  if (!e.sizeKnown) {
    e.sizeKnown = true;
    e.size = ImageSize{d.base->w, d.base->h};  // not a shrunk one: those had their header read
  }
  bytes_ += bytesOf(d.base);
  if (prefetched) {
    if (!e.uploaded[0] && !e.keepPixels) toUpload_.push_back({d.path, FillEffect::None});
    for (FillEffect fx : {FillEffect::Desaturate, FillEffect::Grayscale})
      if (d.greyed[greyIndex(fx)]) toUpload_.push_back({d.path, fx});
  }
  for (int i = 0; i < 2; ++i) {
    if (!d.greyed[i]) continue;
    bytes_ -= bytesOf(e.greyed[i]);
    SDL_FreeSurface(e.greyed[i]);
    e.greyed[i] = d.greyed[i];
    e.greyedFrom[i] = e.version;
    bytes_ += bytesOf(e.greyed[i]);
  }
  if (prefetched) dropUploadedBase(e);  // on the spot, the caller is about to use it
}

void ImageStore::collect() {
  std::vector<Done> done;
  {
    std::lock_guard<std::mutex> l(mutex_);
    if (done_.empty()) return;
    done.swap(done_);
  }
  for (auto& d : done) adopt(d, true);
}

void ImageStore::decodeNow(const std::string& path, Entry& e) {
  {
    std::unique_lock<std::mutex> l(mutex_);
    std::erase_if(queue_, [&](const Job& j) { return j.path == path; });
    finished_.wait(l, [&] { return !busy_ || working_ != path; });
  }
  collect();  // the background thread may just have finished it
  if (e.decoded) return;
  Done d = decode(path, resourcePath(path), 0, e.shrink);
  adopt(d, false);
}

std::optional<ImageSize> ImageStore::imageSize(const std::string& path) {
  Entry& e = entry(path);
  if (e.sizeKnown) return e.size;
  if (auto s = pngSize(resourcePath(path))) {
    e.sizeKnown = true;
    e.size = s;
    return s;
  }
  decodeNow(path, e);  // not a PNG we can read the header of: the decoder decides (and says why)
  return e.size;
}

bool ImageStore::isDecoded(const std::string& path) const {
  auto it = entries_.find(path);
  return it != entries_.end() && it->second.decoded && it->second.base;
}

SDL_Surface* ImageStore::surface(const std::string& path, FillEffect effect) {
  collect();
  Entry& e = entry(path);
  if (effect != FillEffect::None) {
    int i = greyIndex(effect);
    if (e.greyed[i] && e.greyedFrom[i] == e.version) return e.greyed[i];
  }
  if (!e.decoded) decodeNow(path, e);
  if (!e.base || effect == FillEffect::None) return e.base;
  int i = greyIndex(effect);
  if (!e.greyed[i] || e.greyedFrom[i] != e.version) {  // made once per decode of its source
    bytes_ -= bytesOf(e.greyed[i]);
    SDL_FreeSurface(e.greyed[i]);
    e.greyed[i] = makeGreyed(e.base, effect);
    e.greyedFrom[i] = e.version;
    bytes_ += bytesOf(e.greyed[i]);
  }
  SDL_Surface* g = e.greyed[i];
  dropUploadedBase(e);
  return g;
}

void ImageStore::dropUploadedBase(Entry& e) {
  // Decoded again only as the source of a greyed copy: the renderer has its own.
  if (!e.uploaded[0] || !e.base) return;
  bytes_ -= bytesOf(e.base);
  SDL_FreeSurface(e.base);
  e.base = nullptr;
  e.decoded = false;
}

void ImageStore::prefetch(const std::string& path, unsigned greyed, int shrink) {
  collect();
  Entry& e = entry(path);
  if (e.failed) return;
  if (shrink > 1 && !e.sizeKnown) imageSize(path);  // the natural size is the file's, whatever is held
  e.shrink = std::max(1, shrink);
  if (greyed & kKeepPixels) e.keepPixels = true;
  greyed &= ~kKeepPixels;
  for (FillEffect fx : {FillEffect::Desaturate, FillEffect::Grayscale}) {
    int i = greyIndex(fx);
    if (e.uploaded[int(fx)] || (e.greyed[i] && e.greyedFrom[i] == e.version)) greyed &= ~greyedBit(fx);
  }
  if (e.decoded || (e.uploaded[0] && greyed == 0)) {
    for (FillEffect fx : {FillEffect::Desaturate, FillEffect::Grayscale})
      if (greyed & greyedBit(fx)) surface(path, fx);
    return;
  }
  std::lock_guard<std::mutex> l(mutex_);
  for (auto& j : queue_)
    if (j.path == path) {
      j.greyed |= greyed;
      j.shrink = e.shrink;
      return;
    }
  if (busy_ && working_ == path) return;  // its greyed copies, if any more are wanted, are made when drawn
  queue_.push_back({path, resourcePath(path), greyed, e.shrink});
  if (!thread_.joinable()) {
    IMG_Init(IMG_INIT_PNG);  // once, here: the decoder's own lazy start is not safe on another thread
    stop_ = false;
    thread_ = std::thread(&ImageStore::worker, this);
  }
  wake_.notify_one();
}

void ImageStore::worker() {
  for (;;) {
    Job j;
    {
      std::unique_lock<std::mutex> l(mutex_);
      wake_.wait(l, [&] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      j = std::move(queue_.front());
      queue_.pop_front();
      working_ = j.path;
      busy_ = true;
    }
    Done d = decode(j.path, j.file, j.greyed, j.shrink);  // pixels only: nothing here touches the game
    // Their textures are made soon, on the frame thread: their memory is touched here.
    texturePages::prepare(bytesOf(d.base));
    for (auto* g : d.greyed) texturePages::prepare(bytesOf(g));
    {
      std::lock_guard<std::mutex> l(mutex_);
      done_.push_back(std::move(d));
      working_.clear();
      busy_ = false;
    }
    finished_.notify_all();
  }
}

void ImageStore::stopWorker() {
  {
    std::lock_guard<std::mutex> l(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ImageStore::uploaded(const std::string& path, FillEffect effect) {
  auto it = entries_.find(path);
  if (it == entries_.end()) return;
  Entry& e = it->second;
  e.uploaded[int(effect)] = true;
  if (effect == FillEffect::None && e.keepPixels) return;
  SDL_Surface*& s = effect == FillEffect::None ? e.base : e.greyed[greyIndex(effect)];
  if (!s) return;
  bytes_ -= bytesOf(s);
  SDL_FreeSurface(s);
  s = nullptr;
  if (effect == FillEffect::None) e.decoded = false;
}

bool ImageStore::nextToUpload(std::string& path, FillEffect& effect) {
  while (!toUpload_.empty()) {
    auto [p, fx] = std::move(toUpload_.front());
    toUpload_.pop_front();
    auto it = entries_.find(p);
    if (it == entries_.end() || it->second.uploaded[int(fx)]) continue;
    const Entry& e = it->second;
    if (fx == FillEffect::None ? !e.base : !e.greyed[greyIndex(fx)]) continue;
    path = std::move(p);
    effect = fx;
    return true;
  }
  return false;
}

void ImageStore::forgetUploads() {
  for (auto& [k, e] : entries_) std::fill(std::begin(e.uploaded), std::end(e.uploaded), false);
}

void ImageStore::freeEntry(Entry& e) {
  bytes_ -= bytesOf(e.base);
  SDL_FreeSurface(e.base);
  e.base = nullptr;
  for (auto*& g : e.greyed) {
    bytes_ -= bytesOf(g);
    SDL_FreeSurface(g);
    g = nullptr;
  }
  e.decoded = false;
  std::fill(std::begin(e.uploaded), std::end(e.uploaded), false);
}

void ImageStore::release(const std::string& path) {
  auto it = entries_.find(path);
  if (it == entries_.end()) return;
  {
    std::unique_lock<std::mutex> l(mutex_);
    std::erase_if(queue_, [&](const Job& j) { return j.path == path; });
    finished_.wait(l, [&] { return !busy_ || working_ != path; });
  }
  collect();
  Entry& e = it->second;
  if (e.failed) return;  // a bad file stays known as bad
  freeEntry(e);
  for (auto& [id, fn] : std::vector(listeners_)) fn(path);
}

void ImageStore::clear() {
  std::vector<Done> late;
  {
    // Same names may mean other files now: nothing asked for before may come in later.
    std::unique_lock<std::mutex> l(mutex_);
    queue_.clear();
    finished_.wait(l, [&] { return !busy_; });
    late.swap(done_);
  }
  for (auto& d : late) {
    SDL_FreeSurface(d.base);
    for (auto* g : d.greyed) SDL_FreeSurface(g);
  }
  for (auto& [k, e] : entries_) freeEntry(e);
  entries_.clear();
  toUpload_.clear();
  bytes_ = 0;
  ++generation_;
}

int ImageStore::addReleaseListener(ReleaseListener fn) {
  listeners_.push_back({++nextListener_, std::move(fn)});
  return nextListener_;
}

void ImageStore::removeReleaseListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

}  // namespace engine
