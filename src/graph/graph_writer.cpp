#include "graph/graph_writer.h"

#include <string>

#include "textio/output_channel.h"

namespace zentra {
namespace {

constexpr std::string_view kOpeningCode = "\x01l";
constexpr int kHoursPerRow = 12;
constexpr int kSlotsPerRow = 72;

std::string cell(unsigned char byte) {
  return std::string(1, static_cast<char>(byte));
}

void writeHourLabels(OutputChannel& out) {
  for (int hour = 0; hour < kHoursPerRow; ++hour) {
    out.printPicture("##:00 ", hour == 0 ? 12 : hour);
  }
}

/// A border is an hour's cross followed by five tees, twelve times over.
void writeBorder(OutputChannel& out, const AttributeCode& colour, unsigned char cross,
                 unsigned char tee) {
  out.printText(colour);
  const std::string group = cell(cross) + std::string(5, static_cast<char>(tee));
  for (int hour = 0; hour < kHoursPerRow; ++hour)
    out.printText(group);
}

void writeSlotRow(OutputChannel& out, const GraphContent& content, int firstSlot) {
  out.printText(colourOf(content.colours, GraphElement::UsageData));
  for (int n = firstSlot; n < firstSlot + kSlotsPerRow; ++n)
    out.printText(cell(content.chart[n]));
}

void writeMeridiem(OutputChannel& out, const GraphContent& content, std::string_view text) {
  out.tabTo(36);
  out.printText(colourOf(content.colours, GraphElement::TimeLine) + std::string(text));
}

void writeStat(OutputChannel& out, const GraphContent& content, std::string_view label,
               int32_t value) {
  out.printText(colourOf(content.colours, GraphElement::Stats1));
  out.printText(label);
  out.printText(colourOf(content.colours, GraphElement::Stats2));
  out.printNumber(value);
}

void writeTitleLine(OutputChannel& out, const GraphContent& content) {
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

}  // namespace

void writeGraphLine(OutputChannel& out, int line, const GraphContent& content) {
  const ElementColours& c = content.colours;
  const AttributeCode& timeLine = colourOf(c, GraphElement::TimeLine);
  const AttributeCode& grid = colourOf(c, GraphElement::Grid);
  const DailyTotals& totals = content.totals;
  switch (line) {
    case 1:
      out.printText(kOpeningCode);
      break;
    case 2:
      out.printText(colourOf(c, GraphElement::Label2));
      out.printText("ZENTRA v.2.0");
      break;
    case 3:
      writeTitleLine(out, content);
      break;
    case 4:
      writeMeridiem(out, content, "a.m.");
      break;
    case 5:
      out.printText(timeLine);
      writeHourLabels(out);
      break;
    case 6:
      writeBorder(out, grid, 0xC5, 0xC2);
      break;
    case 7:
      writeSlotRow(out, content, 0);
      break;
    case 8:
      writeBorder(out, grid, 0xC5, 0xC5);
      break;
    case 9:
      writeSlotRow(out, content, kSlotsPerRow);
      break;
    case 10:
      writeBorder(out, grid, 0xC5, 0xC1);
      break;
    case 11:
      out.printText(timeLine);
      writeHourLabels(out);
      out.printText(colourOf(c, GraphElement::Base));
      break;
    case 12:
      writeMeridiem(out, content, "p.m.");
      break;
    case 13:
      out.printText(colourOf(c, GraphElement::Base));
      break;
    case 14:
      writeStat(out, content, "Total Calls              :", totals.calls);
      break;
    case 15:
      writeStat(out, content, "Average Minutes Online   :", totals.averageMinutes);
      break;
    case 16:
      writeStat(out, content, "Messages Read            :", totals.messagesRead);
      break;
    case 17:
      writeStat(out, content, "Messages Posted          :", totals.messagesPosted);
      break;
    case 18:
      writeStat(out, content, "Total Uploads            :", totals.uploads);
      break;
    case 19:
      writeStat(out, content, "Total Downloads          :", totals.downloads);
      break;
    default:
      break;
  }
  out.endLine();
}

void writeGraph(OutputChannel& console, OutputChannel& file, const GraphContent& content) {
  for (int line = 1; line <= kGraphLineCount; ++line) {
    writeGraphLine(console, line, content);
    writeGraphLine(file, line, content);
  }
}

}  // namespace zentra
