/*
 * Keeps one settings object, built on the first call and shared by reference.
 */
#include "src/model/gameSettings.h"

GameSettings& gameSettings() {
  static GameSettings instance;
  return instance;
}
