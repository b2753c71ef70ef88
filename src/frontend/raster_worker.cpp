#include "frontend/raster_worker.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "frontend/sprite_pictures.h"

namespace bw {

namespace {

SDL_Surface* rasterise_svg(const std::string& svg, int width) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  // Height 0 lets the picture's own proportions decide the height.
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, 0);
  SDL_RWclose(rw);
  return s;
}

SDL_Surface* fit_height(SDL_Surface* raster, int height) {
  // Takes over `raster` and returns the surface to use: the same one when it is close enough or
  // stretching fails, otherwise a new one, with the old one freed.
  if (!raster || height <= 0 || std::abs(static_cast<float>(raster->h - height)) < kOwnSizeSlack)
    return raster;
  SDL_Surface* fitted =
      SDL_CreateRGBSurfaceWithFormat(0, raster->w, height, 32, raster->format->format);
  if (!fitted || SDL_SoftStretchLinear(raster, nullptr, fitted, nullptr) != 0) {
    SDL_FreeSurface(fitted);
    return raster;
  }
  SDL_FreeSurface(raster);
  return fitted;
}

}  // namespace

SDL_Surface* make_raster(const RasterStore* store, const std::string& svg, int width, int height) {
  SDL_Surface* raster = store ? store->load(svg, width) : nullptr;
  if (!raster) {
    raster = rasterise_svg(svg, width);
    // Saved before the stretch, so one stored file serves any height asked for at this width. A
    // failed raster is null, which save ignores.
    if (store) store->save(svg, width, raster);
  }
  return fit_height(raster, height);
}

RasterWorker::~RasterWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
  // With the thread joined, done_ needs no lock; rasters nobody took are still owned here.
  for (RasterJob& job : done_) SDL_FreeSurface(job.raster);
}

void RasterWorker::add(RasterJob job) {
  {
    std::lock_guard lock(mutex_);
    todo_.push_back(std::move(job));
  }
  ++pending_;
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  wake_.notify_one();
}

bool RasterWorker::take(RasterJob& job, bool wait) {
  std::unique_lock lock(mutex_);
  // Without the pending_ check, waiting with no job added would never end.
  if (wait && pending_ > 0) finished_.wait(lock, [this] { return !done_.empty(); });
  if (done_.empty()) return false;
  job = std::move(done_.front());
  done_.pop_front();
  --pending_;
  return true;
}

void RasterWorker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !todo_.empty(); });
    // Jobs still queued at shutdown are dropped; one under way is finished first, since the flag
    // is read only between jobs.
    if (stopping_) return;
    RasterJob job = std::move(todo_.front());
    todo_.pop_front();
    // Unlocked while drawing, so add and take are not held up by a slow picture.
    lock.unlock();
    job.raster = make_raster(&store_, *job.svg, job.width, job.height);
    lock.lock();
    done_.push_back(std::move(job));
    finished_.notify_one();
  }
}

}  // namespace bw
