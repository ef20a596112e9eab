/*
 * Writes the daily usage graph, the same lines to the console and to a file. Tables of line
 * writers and statistics rows fix the order from top to bottom; writeGraph walks them and sends
 * each line through writeOnBoth, which also ends it. The line writers therefore print only a
 * line's content and must not end it themselves. Colour codes stay in force until the next one, so
 * each writer sets the colours it needs. The line count comes from the same tables, and the file's
 * length from a trial run of the same code.
 */
#include "graph/graph_writer.h"

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>

#include "textio/byte_sink.h"
#include "textio/output_channel.h"

namespace zentra {
namespace {

constexpr int kHoursPerRow = 12;
// Six slots of ten minutes for each of the 12 hours. Hour labels and border groups are six
// characters wide as well, so labels, borders and slots line up only while these widths agree.
constexpr int kSlotsPerRow = 72;

std::string cell(unsigned char byte) {
  return std::string(1, static_cast<char>(byte));
}

void writeHourLabels(OutputChannel& out) {
  for (int hour = 0; hour < kHoursPerRow; ++hour) {
    // Hour 0 is shown as 12, so the row runs 12, 1, 2 up to 11 and serves both halves of the day.
    out.printPicture("##:00 ", hour == 0 ? 12 : hour);
  }
}

/// A border is an hour's cross followed by five tees, twelve times over.
void writeBorder(OutputChannel& out, const AttributeCode& colour, unsigned char cross,
                 unsigned char tee) {
  out.printText(colour);
  // One cross and five tees make the six cells of an hour, which puts the cross above or below the
  // hour's first slot.
  const std::string group = cell(cross) + std::string(5, static_cast<char>(tee));
  for (int hour = 0; hour < kHoursPerRow; ++hour)
    out.printText(group);
}

// Prints chart entries firstSlot to firstSlot + 71, so the chart must hold 144 entries for the two
// rows. Entry 75, for example, is the fourth cell of the second row, under 12:30 p.m.
void writeSlotRow(OutputChannel& out, const GraphContent& content, int firstSlot) {
  out.printText(colourOf(content.colours, GraphElement::UsageData));
  for (int n = firstSlot; n < firstSlot + kSlotsPerRow; ++n)
    out.printText(cell(content.chart[n]));
}

void writeMeridiem(OutputChannel& out, const GraphContent& content, std::string_view text) {
  // Column 36 is about the middle of the 72-cell rows.
  out.tabTo(36);
  out.printText(colourOf(content.colours, GraphElement::TimeLine) + std::string(text));
}

// The two shade cells are printed in the usage colour, so the legend matches the slots it
// explains, and the label colour has to be set again after each of them. Month, day and year are
// printed as the texts they come as: "03", "07" and "95" give 03/07/95.
void writeDateAndLegend(OutputChannel& out, const GraphContent& content) {
  const ElementColours& c = content.colours;
  const AttributeCode& label1 = colourOf(c, GraphElement::Label1);
  const AttributeCode& label2 = colourOf(c, GraphElement::Label2);
  const AttributeCode& usage = colourOf(c, GraphElement::UsageData);
  out.printText(label1);
  out.printText("System Usage for yesterday, ");
  out.printText(label2);
  out.printText(content.date.monthText);
  out.printText("/");
  out.printText(content.date.dayText);
  out.printText("/");
  out.printText(content.date.yearText);
  out.printText("  ");
  out.printText(usage);
  out.printText(cell(kLightShade));
  out.printText(label1);
  out.printText(" or ");
  out.printText(usage);
  out.printText(cell(kDarkShade));
  out.printText(label1);
  out.printText(" = 10 minute intervals");
}

// The content is not needed, but the parameter keeps the signature that the line table asks for.
void writeOpening(OutputChannel& out, const GraphContent&) {
  out.printText(kOpeningCode);
}

void writeProgramTitle(OutputChannel& out, const GraphContent& content) {
  out.printText(titleLine(content.colours));
}

void writeMorning(OutputChannel& out, const GraphContent& content) {
  writeMeridiem(out, content, "a.m.");
}

void writeAfternoon(OutputChannel& out, const GraphContent& content) {
  writeMeridiem(out, content, "p.m.");
}

void writeUpperHours(OutputChannel& out, const GraphContent& content) {
  out.printText(colourOf(content.colours, GraphElement::TimeLine));
  writeHourLabels(out);
}

/// The lower hour labels end the picture, so the base colour follows them.
void writeLowerHours(OutputChannel& out, const GraphContent& content) {
  writeUpperHours(out, content);
  out.printText(colourOf(content.colours, GraphElement::Base));
}

void writeTopBorder(OutputChannel& out, const GraphContent& content) {
  writeBorder(out, colourOf(content.colours, GraphElement::Grid), 0xC5, 0xC2);
}

// Cross and tee are the same byte here, so the line between the two slot rows is 72 crosses.
void writeMiddleBorder(OutputChannel& out, const GraphContent& content) {
  writeBorder(out, colourOf(content.colours, GraphElement::Grid), 0xC5, 0xC5);
}

void writeBottomBorder(OutputChannel& out, const GraphContent& content) {
  writeBorder(out, colourOf(content.colours, GraphElement::Grid), 0xC5, 0xC1);
}

void writeMorningSlots(OutputChannel& out, const GraphContent& content) {
  writeSlotRow(out, content, 0);
}

void writeAfternoonSlots(OutputChannel& out, const GraphContent& content) {
  writeSlotRow(out, content, kSlotsPerRow);
}

// Prints a colour code and no text, so its line looks blank, and what follows no longer takes the
// time line's colour.
void writeBaseColour(OutputChannel& out, const GraphContent& content) {
  out.printText(colourOf(content.colours, GraphElement::Base));
}

// Still yields an empty line, because writeOnBoth ends the line after every writer.
void writeNothing(OutputChannel&, const GraphContent&) {}

using LineWriter = void (*)(OutputChannel&, const GraphContent&);

// The lines above the statistics, top to bottom.
constexpr LineWriter kPictureLines[] = {
    writeOpening,    writeProgramTitle, writeDateAndLegend, writeMorning,        writeUpperHours,
    writeTopBorder,  writeMorningSlots, writeMiddleBorder,  writeAfternoonSlots, writeBottomBorder,
    writeLowerHours, writeAfternoon,    writeBaseColour,
};

// One line of the statistics: a label and a number, each in its own colour. The member pointer
// picks the total to print, so a new statistic takes only a new row in the table.
struct StatRow {
  std::string_view label;
  GraphElement labelColour;
  GraphElement valueColour;
  int64_t DailyTotals::*value;
};

// Each label is blank-padded to a colon in the 26th column.
constexpr StatRow kStatRows[] = {
    {"Total Calls              :", GraphElement::Stats1, GraphElement::Stats2, &DailyTotals::calls},
    {"Average Minutes Online   :", GraphElement::Stats1, GraphElement::Stats2,
     &DailyTotals::averageMinutes},
    {"Messages Read            :", GraphElement::Stats1, GraphElement::Stats2,
     &DailyTotals::messagesRead},
    {"Messages Posted          :", GraphElement::Stats1, GraphElement::Stats2,
     &DailyTotals::messagesPosted},
    {"Total Uploads            :", GraphElement::Stats1, GraphElement::Stats2,
     &DailyTotals::uploads},
    {"Total Downloads          :", GraphElement::Stats1, GraphElement::Stats2,
     &DailyTotals::downloads},
};

// After the statistics.
constexpr LineWriter kFootLines[] = {writeNothing};

/// One line on both channels, the console first.
template <typename Write>
void writeOnBoth(OutputChannel& console, OutputChannel& file, const Write& write) {
  // The writer runs once for each channel, so it must print the same thing both times and change
  // nothing in between.
  for (OutputChannel* out : {&console, &file}) {
    write(*out);
    out->endLine();
  }
}

/// Counts what it is given and keeps none of it.
class CountingSink : public ByteSink {
 public:
  void write(std::string_view bytes) override { count_ += bytes.size(); }
  uint64_t count() const { return count_; }

 private:
  uint64_t count_ = 0;
};

}  // namespace

std::string titleLine(const ElementColours& colours) {
  // The version is joined on as a neighbouring literal, so the macro has to expand to a string
  // literal.
  return colourOf(colours, GraphElement::Label2) + "ZENTRA v." ZENTRA_SHOWN_VERSION;
}

std::vector<std::string> statisticsLines(const ElementColours& colours, const DailyTotals& totals) {
  std::vector<std::string> lines;
  for (const StatRow& row : kStatRows)
    lines.push_back(colourOf(colours, row.labelColour) + std::string(row.label) +
                    colourOf(colours, row.valueColour) + printedNumber(totals.*row.value));
  return lines;
}

// Comes to 13 + 6 + 1 = 20 lines, and follows the tables when a row is added. That holds only
// while every table entry makes exactly one line.
const size_t kGraphLineCount =
    std::size(kPictureLines) + std::size(kStatRows) + std::size(kFootLines);

void writeGraph(OutputChannel& console, OutputChannel& file, const GraphContent& content) {
  for (LineWriter line : kPictureLines)
    writeOnBoth(console, file, [&](OutputChannel& out) { line(out, content); });
  // The statistics are built once as finished strings, and both channels print the same ones.
  for (const std::string& line : statisticsLines(content.colours, content.totals))
    writeOnBoth(console, file, [&](OutputChannel& out) { out.printText(line); });
  for (LineWriter line : kFootLines)
    writeOnBoth(console, file, [&](OutputChannel& out) { line(out, content); });
}

// Written once into nowhere: the lines are then measured by the very code
// that writes them.
uint64_t graphFileLength(const GraphContent& content) {
  // The console's share needs a sink of its own: writeGraph always writes to both channels, and
  // with a shared sink each line would be counted twice.
  CountingSink shown;
  CountingSink kept;
  OutputChannel console(OutputChannel::Kind::console, shown);
  OutputChannel file(OutputChannel::Kind::file, kept);
  writeGraph(console, file, content);
  return kept.count();
}

}  // namespace zentra
