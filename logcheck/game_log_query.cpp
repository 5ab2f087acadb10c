/*
 * Reads a log that may still be growing and answers questions about it. ReadWrittenLog parses the
 * finished lines up to the first bad one; the other two functions search that result in log order.
 * Selected pieces point into the TWrittenLog, which must outlive them with its lines unchanged.
 */
#include "logcheck/game_log_query.h"

#include <istream>
#include <utility>
#include <variant>

namespace tessolan {

TWrittenLog ReadWrittenLog(std::istream& log)
{
    TWrittenLog written;
    std::string text;
    // Reaching the end of input before a newline sets eof, so an unfinished line is dropped even
    // if it would parse.
    for (int number = 1; std::getline(log, text) && !log.eof(); ++number) {
        std::optional<TGameLogLine> line = ParseGameLogLine(text);
        if (!line) {
            written.Problem =
                "line " + std::to_string(number) + " is not a game log line: " + std::string(WithoutLineEnd(text));
            break;
        }
        written.Lines.push_back({number, std::move(*line)});
    }
    return written;
}

std::optional<std::vector<TSelectedPiece>> SelectPieces(const TWrittenLog& log, const TPieceSelection& selection)
{
    std::vector<TSelectedPiece> selected;
    bool eventSeen = selection.AfterEvent.empty();
    int piecesSeen = 0;
    for (const TWrittenLog::TLine& line : log.Lines) {
        if (const auto* event = std::get_if<TEventLine>(&line.Line))
            eventSeen |= event->Name == selection.AfterEvent;
        if (const auto* piece = std::get_if<TPieceLine>(&line.Line)) {
            // Pieces before the event count too: with AfterPieces 2 and the event after the fifth
            // piece, selection starts at the sixth.
            if (eventSeen && piecesSeen >= selection.AfterPieces)
                selected.push_back({line.Number, piece});
            ++piecesSeen;
        }
    }
    // An empty list means something else: the event was logged, but no piece qualifies yet.
    if (!eventSeen)
        return std::nullopt;
    return selected;
}

std::optional<std::string> EventField(const TWrittenLog& log, std::string_view event, std::string_view field)
{
    for (const TWrittenLog::TLine& line : log.Lines) {
        const auto* logged = std::get_if<TEventLine>(&line.Line);
        if (logged != nullptr && logged->Name == event) {
            const std::optional<std::string_view> value = logged->Field(field);
            return value ? std::optional<std::string>(*value) : std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace tessolan
