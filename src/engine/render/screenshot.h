#pragma once
// Pictures of what a renderer shows, written as PNG (SDL2_image).

#include <SDL.h>

#include <string>

namespace engine {

/// Writes the renderer's current picture (before it is presented) to `path`.
/// Returns false and fills `error` when it cannot.
bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string* error = nullptr);

/// A file name for a screenshot taken now, "wavehold-YYYYMMDD-HHMMSS.png" (with a
/// counter when that name is already taken).
std::string TimestampedScreenshotName();

}  // namespace engine
