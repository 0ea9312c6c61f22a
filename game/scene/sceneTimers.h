#pragma once
#include "src/model/gameGlobals.h"

// The game scene's countdowns, in milliseconds of play. Every visit starts from
// these values.
struct sceneTimers {
  double boss = 0;  // boss-fight time left; counts only while a boss is out
  double second = 1000;
  double videoAds = GB_ADS_BONUS_TIME;
  double autoTap = 201;
  double autoSave = GB_AUTO_SAVE_TIME;

  static constexpr double kAutoTapPeriod = 166;
  // With no advert ready the offer tries again after this much play.
  static constexpr double kAdRetry = GB_ADS_BONUS_TIME * 0.075;
};
