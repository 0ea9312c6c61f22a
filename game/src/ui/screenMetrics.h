#pragma once

// The few screen figures the layout reads everywhere, set once at start-up from what
// the display reports (initScreenMetrics); the defaults are the reference portrait
// screen of 414 x 896 points.
inline double bottomPanelHeight = 0.1401 * 414;  // the main buttons' bar
inline double aspectRation = 2.2;                // height over width, to one decimal
inline double topInset = 0;
inline double leftInset = 0;
inline double bottomInset = 0;
inline double rightInset = 0;

struct ScreenFacts {
  double contentWidth = 414;
  double contentHeight = 896;
  double fullVisibleWidth = 414;
  double topInset = 0, leftInset = 0, bottomInset = 0, rightInset = 0;
};

// Computes the metrics from what the display layer reports.
void initScreenMetrics(const ScreenFacts& facts);
