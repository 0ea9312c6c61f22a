/*
 * Builds one default configuration on first use and sizes content areas from it.
 */
#include "config.h"

const GameConfig& config() {
  static const GameConfig c{};
  return c;
}

engine::ContentArea contentForScreen(int pixelWidth, int pixelHeight) {
  return engine::ContentArea::fromScreen(pixelWidth, pixelHeight, config().content);
}
