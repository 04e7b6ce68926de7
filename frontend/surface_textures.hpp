#pragma once
// The ground's detail, made in code at start-up (the app ships no art): one tiling texture whose
// channels hold fine asphalt grit (red), the soft blotches of grass and of planet dust (green)
// and a field of craters (blue). The window's surfaces multiply their own colour by it, so each
// planet's track keeps its colour under its own craters. Mipmapped, so it stays calm far off.

#include <cstdint>
#include <vector>

namespace frontend {

/// What a surface is made of, which picks how the detail texture shades it.
enum class SurfaceKind { Plain = 0, Asphalt = 1, Grass = 2, Planet = 3 };

/// The texture's texels, `size` x `size` RGBA, tiling seamlessly at its edges.
std::vector<std::uint8_t> surfaceDetail(int size);

/// A surface's kind from its colour: grey is asphalt, green is grass, any other tint is the
/// dust of a planet.
SurfaceKind surfaceKindOf(float r, float g, float b);

/// The texture on the GPU with its mipmaps (needs a current OpenGL context); 0 on failure.
unsigned makeSurfaceTexture(int size = 256);

}  // namespace frontend
