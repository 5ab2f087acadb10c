/*
 * Plays races in turn on one settings object, adding up their counts, until enough pieces are
 * logged or the games run out.
 */
#include "lab/race_series.h"

#include "lab/race_options.h"

namespace tessolan {

TRaceSeries RaceGameAfterGame(TRaceSettings settings, int totalPieces, int maxGames)
{
    TRaceSeries series;
    series.Total.SummaryPieces = 0;
    series.Total.SummaryLines = 0;
    while (series.Total.Pieces < totalPieces && static_cast<int>(series.Games.size()) < maxGames) {
        SetRaceSeed(settings, series.Games.size() + 1);
        // With 300 pieces wanted and 120 logged, the next game is asked for 180.
        settings.Game.PieceLimit = totalPieces - series.Total.Pieces;
        series.Games.push_back(CountsOf(Race(settings).Check));
        series.Total += series.Games.back();
    }
    return series;
}

} // namespace tessolan
