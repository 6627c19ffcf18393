#pragma once
// The results screen's view: the run's rows on a paper panel, the coin reward, the
// charm badges and the bar of four buttons, wired to a ResultsMenu.
namespace zanshin {

class ResultsMenu;

// Builds the view on a new canvas and returns its results component.
ResultsMenu* BuildResultsView();

}  // namespace zanshin
