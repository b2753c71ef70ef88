// Rasterises SVG pictures on a thread of its own, so that the pictures of a scene that may come
// next are made while the current one plays. Only SDL surfaces and the raster store are touched
// there: textures are made by the caller, on the thread that draws.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "frontend/raster_store.h"

struct SDL_Surface;

namespace bw {

struct RasterJob {
  std::string name;        // the sprite
  const std::string* svg;  // its SVG text, kept by the caller until the job is done
  int width, height;       // the drawn size; the raster is made `width` wide, then `height` high
  SDL_Surface* raster = nullptr;  // the result (null when the SVG cannot be read)
};

class RasterWorker {
 public:
  explicit RasterWorker(std::string store_dir) : store_(std::move(store_dir)) {}
  ~RasterWorker();
  RasterWorker(const RasterWorker&) = delete;
  RasterWorker& operator=(const RasterWorker&) = delete;

  void add(RasterJob job);
  // A finished job, if one is there (with `wait`, once one is, while any is pending); the
  // caller then owns its raster.
  bool take(RasterJob& job, bool wait = false);
  // Jobs added and not yet taken.
  size_t pending() const { return pending_; }

 private:
  void run();

  RasterStore store_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<RasterJob> todo_, done_;
  size_t pending_ = 0;  // the caller's thread only
  bool stopping_ = false;
  std::thread thread_;  // started by the first job
};

// The raster of `svg` at `width` pixels, stretched to `height` rows where drawing it would
// otherwise stretch it every frame (0 keeps the file's shape): read from `store` when it is
// there, else rasterised and kept there. Either thread.
SDL_Surface* make_raster(const RasterStore* store, const std::string& svg, int width, int height);

}  // namespace bw
