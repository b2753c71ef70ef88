// Helpers for the colouring scenes' tests: grid positions, pictures and opacities by object name,
// and a child's walk through pop-up, grid and colour.
#pragma once

#include <string>
#include <string_view>

#include "factory/bunny_machine_support.h"
#include "factory/colour_grid.h"
#include "platform/animator.h"
#include "platform/render.h"

namespace bw::test {

inline float local_x(TestWorld& world, std::string_view name) {
  return lookup(world, name)->transform().local_position().x;
}

inline bool grid_in(TestWorld& world, std::string_view grid) {
  return std::abs(local_x(world, grid) - factory::kGridIn.x) < 1e-3f;
}
inline bool grid_out(TestWorld& world, std::string_view grid) {
  return std::abs(local_x(world, grid) - factory::kGridOut.x) < 1e-3f;
}

inline SpriteRenderer& renderer(TestWorld& world, std::string_view name) {
  return *lookup(world, name)->get_component<SpriteRenderer>();
}
inline std::string sprite_of(TestWorld& world, std::string_view name) {
  return renderer(world, name).sprite.name();
}
inline float alpha_of(TestWorld& world, std::string_view name) {
  return renderer(world, name).color.a;
}

inline Animator& animator_of(TestWorld& world, std::string_view name) {
  return *lookup(world, name)->get_component<Animator>();
}

}  // namespace bw::test
