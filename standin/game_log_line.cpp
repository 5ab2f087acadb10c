/*
 * Converts log lines between their structs and their text. FormatGameLogLine picks the Format
 * overload for the line's type; ParseGameLogLine picks a parser by the first word and hands it a
 * TLineReader. The reader moves through the text from left to right and cannot go back, so a
 * parser must ask for fields in the order Format writes them. A wrong, absent or surplus word
 * makes the whole line fail.
 */
#include "standin/game_log_line.h"

#include <utility>

#include "base/number_text.h"
#include "rules/keys.h"

namespace tessolan {

namespace {

const char* YesNo(bool value)
{
    return value ? "yes" : "no";
}

std::string Format(const TPieceLine& piece)
{
    std::string text = "piece=" + std::to_string(piece.Piece) + " keys=" + KeyNames(piece.Keys) +
                       " slot=" + std::to_string(piece.Slot) + " column=" + std::to_string(piece.Column) +
                       " row=" + std::to_string(piece.Row) + " lines=" + std::to_string(piece.Lines) +
                       " gravity=" + YesNo(piece.GravityBeforeKeys);
    // Left out altogether when unset; ParsePiece expects it at this place, between gravity and
    // board.
    if (piece.KeyRow)
        text += " keyrow=" + std::to_string(*piece.KeyRow);
    text += " board=";
    // Any filled cell becomes 1, so piece numbers in the field do not survive a write and a read.
    for (const std::uint8_t cell : piece.Field.Cells)
        text += cell != 0 ? '1' : '0';
    return text;
}

std::string Format(const TEventLine& event)
{
    std::string text = "event " + event.Name;
    for (const TEventField& field : event.Fields)
        text += ' ' + field.Name + '=' + field.Value;
    return text;
}

std::string Format(const TSummaryLine& summary)
{
    return "summary pieces=" + std::to_string(summary.Pieces) + " lines=" + std::to_string(summary.Lines) +
           " over=" + YesNo(summary.Over);
}

// A line's words in order, each ended by one space or by the end of the line. Every read
// takes the next word; a read that finds the wrong word gives nothing.
class TLineReader {
public:
    explicit TLineReader(std::string_view text) : FRest(text) {}

    bool Done() const { return !FRest; }

    // Empty past the last word.
    std::string_view Word()
    {
        if (!FRest)
            return {};
        const std::size_t space = FRest->find(' ');
        const std::string_view word = FRest->substr(0, space);
        // No space means this was the last word, and only then does the reader become done. After
        // "over=no " with a trailing space an empty word is still left, so Done is false and the
        // line is refused.
        if (space == std::string_view::npos)
            FRest.reset();
        else
            FRest->remove_prefix(space + 1);
        return word;
    }

    // Whether the next word names this field.
    bool Next(std::string_view name) const
    {
        // Looks without taking the word. The '=' must follow at once, so a longer name with the
        // same beginning does not match.
        return FRest && FRest->starts_with(name) && FRest->substr(name.size()).starts_with('=');
    }

    std::optional<std::string_view> Value(std::string_view name)
    {
        // The word is used up even when it does not match; the parsers then give up the line, so
        // nothing has to be put back.
        const std::string_view word = Word();
        // The size test guards the index into the word. It lets "keys=" through with an empty
        // value, which Keys reads as an empty list.
        if (word.size() <= name.size() || !word.starts_with(name) || word[name.size()] != '=')
            return std::nullopt;
        return word.substr(name.size() + 1);
    }

    // As the writer writes it: no leading zero.
    std::optional<int> Number(std::string_view name)
    {
        const std::optional<std::string_view> text = Value(name);
        // "0" passes and "07" does not, so one number has one spelling.
        if (!text || (text->size() > 1 && text->front() == '0'))
            return std::nullopt;
        return ParseDigits<int>(*text);
    }

    std::optional<bool> YesNo(std::string_view name)
    {
        const std::optional<std::string_view> text = Value(name);
        // An absent value compares unequal to both words and ends in nothing.
        if (text == "yes" || text == "no")
            return text == "yes";
        return std::nullopt;
    }

    std::optional<std::vector<std::uint8_t>> Keys(std::string_view name)
    {
        const std::optional<std::string_view> text = Value(name);
        return text ? ParseKeyNames(*text) : std::nullopt;
    }

    std::optional<TBoard> Field(std::string_view name)
    {
        const std::optional<std::string_view> text = Value(name);
        // The exact length is checked first, so the loop can index each cell without a further
        // test.
        if (!text || text->size() != static_cast<std::size_t>(BoardCellCount))
            return std::nullopt;
        TBoard field;
        for (int cell = 0; cell < BoardCellCount; ++cell) {
            const char value = (*text)[static_cast<std::size_t>(cell)];
            if (value != '0' && value != '1')
                return std::nullopt;
            field.Cells[static_cast<std::size_t>(cell)] = value == '1' ? 1 : 0;
        }
        return field;
    }

private:
    // Empty once the last word is taken; an empty text still holds an empty word.
    std::optional<std::string_view> FRest;
};

std::optional<TGameLogLine> ParsePiece(TLineReader& reader)
{
    // The fields are read before any is tested; a failed read stays empty and is caught by the
    // joint test below.
    const std::optional<int> piece = reader.Number("piece");
    std::optional<std::vector<std::uint8_t>> keys = reader.Keys("keys");
    const std::optional<int> slot = reader.Number("slot");
    const std::optional<int> column = reader.Number("column");
    const std::optional<int> row = reader.Number("row");
    const std::optional<int> lines = reader.Number("lines");
    const std::optional<bool> gravity = reader.YesNo("gravity");
    std::optional<int> keyRow;
    if (reader.Next("keyrow")) {
        keyRow = reader.Number("keyrow");
        // A keyrow that is present but unreadable fails the line; otherwise it would pass for a
        // line without one.
        if (!keyRow)
            return std::nullopt;
    }
    const std::optional<TBoard> field = reader.Field("board");
    if (!piece || !keys || !slot || !column || !row || !lines || !gravity || !field || !reader.Done())
        return std::nullopt;
    // The values are matched to the members of TPieceLine by position, so a change of order there
    // must be made here too.
    return TPieceLine{*piece, std::move(*keys), *slot, *column, *row, *lines, *gravity, *field, keyRow};
}

std::optional<TGameLogLine> ParseEvent(TLineReader& reader)
{
    TEventLine event{std::string(reader.Word()), {}};
    // A name with '=' is refused, so a field cannot be taken for the event's name when that is
    // left out.
    if (event.Name.empty() || event.Name.find('=') != std::string::npos)
        return std::nullopt;
    while (!reader.Done()) {
        const std::string_view word = reader.Word();
        const std::size_t equals = word.find('=');
        // The split is at the first '=': "a=b=c" gives the name a and the value b=c. An empty
        // value is accepted, an empty name is not.
        if (equals == 0 || equals == std::string_view::npos)
            return std::nullopt;
        event.Fields.push_back({std::string(word.substr(0, equals)), std::string(word.substr(equals + 1))});
    }
    return event;
}

std::optional<TGameLogLine> ParseSummary(TLineReader& reader)
{
    const std::optional<int> pieces = reader.Number("pieces");
    const std::optional<int> lines = reader.Number("lines");
    const std::optional<bool> over = reader.YesNo("over");
    if (!pieces || !lines || !over || !reader.Done())
        return std::nullopt;
    return TSummaryLine{*pieces, *lines, *over};
}

} // namespace

std::optional<std::string_view> TEventLine::Field(std::string_view name) const
{
    for (const TEventField& field : Fields)
        if (field.Name == name)
            return field.Value;
    return std::nullopt;
}

std::string FormatGameLogLine(const TGameLogLine& line)
{
    // Each type in the variant needs a Format overload, or this does not compile.
    return std::visit([](const auto& kind) { return Format(kind); }, line);
}

std::string_view WithoutLineEnd(std::string_view text)
{
    return text.ends_with('\r') ? text.substr(0, text.size() - 1) : text;
}

std::optional<TGameLogLine> ParseGameLogLine(std::string_view text)
{
    text = WithoutLineEnd(text);
    // Without a space, find gives npos and the whole text is the kind.
    const std::string_view kind = text.substr(0, text.find(' '));
    TLineReader reader(text);
    if (kind == "event" || kind == "summary") {
        // Takes the kind word off. A piece line has none: its first word is already the field
        // piece=P, so the reader is passed on untouched.
        reader.Word();
        return kind == "event" ? ParseEvent(reader) : ParseSummary(reader);
    }
    return ParsePiece(reader);
}

} // namespace tessolan
