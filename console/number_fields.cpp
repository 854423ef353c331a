/*
 * Reads whole and real numbers from input fields. Each public reader settles its range, replaces a
 * starting value outside it by the low limit, and hands NumberField a pair of functions: one to
 * parse the text, one to write the value as text. NumberField then edits until the text parses, is
 * empty, or Esc is pressed. The caller's value changes within that loop only when a text is
 * accepted, so after Esc or an empty field it keeps what the reader started with.
 */
#include "console/number_fields.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/field_look.h"
#include "console/field_message.h"
#include "console/key_reader.h"
#include "console/line_editor.h"

namespace console {

namespace {

// Invalid and OutOfRange both lead to another try and differ only in the message shown.
enum class Parsed { Invalid, OutOfRange, Ok };

std::string RangeMessage(const std::string& low, const std::string& high) {
  return "Error value must be in the range " + low + " to " + high + " - press any key to resume";
}

// Optional sign, then digits; false when anything else is there.
bool SplitInteger(const std::string& text, bool& negative, std::string_view& digits) {
  std::string_view t(text);
  negative = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    negative = t[0] == '-';
    t.remove_prefix(1);
  }
  // A sign alone is no number. The digits handed back are a view into text, so they are valid only
  // as long as it is.
  if (t.empty()) return false;
  for (const char c : t) {
    if (c < '0' || c > '9') return false;
  }
  digits = t;
  return true;
}

// Whole number of the text, saturated far outside every range.
bool ParseWhole(const std::string& text, long& value) {
  bool negative = false;
  std::string_view digits;
  if (!SplitInteger(text, negative, digits)) return false;
  long v = 0;
  // Digits stop counting once the value passes 1000000, so a long input can't overflow: "99999999"
  // stays at 9999999, still beyond the limits of both callers.
  for (const char c : digits) v = v > 1000000 ? v : v * 10 + (c - '0');
  value = negative ? -v : v;
  return true;
}

// The loop all numeric fields share: edit, check, show a message, edit again.
template <typename Value, typename Parse, typename TextOf>
FieldEnd NumberField(Console& con, int column, int row, int width, FieldKind kind, Value& value, Parse parse,
                     TextOf text_of, const std::string& range_message, const FieldOptions& options) {
  const FieldGeometry field = FitField(column, row, width);
  const int message_row = MessageRow(field.row);
  std::string text = text_of(value);
  for (;;) {
    Edited edited = EditLine(con, column, row, width, kind, text, options);
    text = std::move(edited.text);
    if (edited.key == key::kEsc) {
      // On a retry EditLine started from the rejected text, so the stored value has to be written
      // over the field here.
      ShowField(con, field, text_of(value), false);
      return {edited.key};
    }
    // A zero is shown as an empty field, so leaving it untouched ends here too, with the value
    // still 0.
    if (text.empty()) return {edited.key, true};
    Value parsed{};
    const Parsed result = parse(text, parsed);
    if (result == Parsed::Ok) {
      value = parsed;
      return {edited.key};
    }
    const std::uint8_t k =
        FieldMessage(con, message_row, result == Parsed::Invalid ? std::string(kInvalidNumberMessage) : range_message);
    // Esc at the message doesn't leave the field; it only brings the stored value back for the
    // next edit. After another key the rejected text stays to be corrected.
    if (k == key::kEsc) text = text_of(value);
  }
}

// Optional sign, digits with at most one decimal point, at least one digit.
bool IsDecimal(const std::string& text) {
  std::string_view t(text);
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) t.remove_prefix(1);
  int digits = 0;
  int points = 0;
  for (const char c : t) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  // "5." and ".5" pass, while "." and "-" fail for want of a digit.
  return digits > 0 && points <= 1;
}

std::string FixedTwo(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", kRealDecimals, v);
  return buffer;
}

}  // namespace

FieldEnd ReadInteger(Console& con, int column, int row, int width, std::int16_t& value, int low, int high,
                     const FieldOptions& options) {
  // High is settled before low: with 1 and 0 the range becomes 1 to 32767, whereas testing low
  // first would have lost the 1.
  if (high == 0) high = 32767;
  if (low >= high) low = -32768;
  if (value < low || value > high) value = static_cast<std::int16_t>(low);
  const auto parse = [low, high](const std::string& text, std::int16_t& out) {
    long v = 0;
    // A number beyond 16 bits, such as 40000, counts as invalid; OutOfRange is kept for those that
    // fit the type but not the limits.
    if (!ParseWhole(text, v) || v < -32768 || v > 32767) return Parsed::Invalid;
    if (v < low || v > high) return Parsed::OutOfRange;
    out = static_cast<std::int16_t>(v);
    return Parsed::Ok;
  };
  const auto text_of = [](std::int16_t v) { return v == 0 ? std::string() : std::to_string(v); };
  return NumberField(con, column, row, width, FieldKind::Integer, value, parse, text_of,
                     RangeMessage(std::to_string(low), std::to_string(high)), options);
}

FieldEnd ReadReal(Console& con, int column, int row, int width, base::Real6& value, double low, double high,
                  const FieldOptions& options) {
  if (high == 0) high = 99999999;
  if (low >= high) low = -99999999;
  // One more cell for the minus sign. The test follows the defaults, as they can make low
  // negative.
  if (low < 0) ++width;
  if (value.Value() < low || value.Value() > high) value = base::Real6::FromDouble(low);
  const auto parse = [low, high](const std::string& text, base::Real6& out) {
    // strtod alone would also take exponents, hexadecimal and "inf", and would ignore trailing
    // characters.
    if (!IsDecimal(text)) return Parsed::Invalid;
    const double v = std::strtod(text.c_str(), nullptr);
    if (v < low || v > high) return Parsed::OutOfRange;
    out = base::Real6::FromDouble(v);
    return Parsed::Ok;
  };
  // The text holds kRealDecimals decimals and is parsed again on acceptance, so even an unedited
  // value comes back rounded to them.
  const auto text_of = [](base::Real6 v) { return v.Value() == 0 ? std::string() : FixedTwo(v.Value()); };
  return NumberField(con, column, row, width, FieldKind::Real, value, parse, text_of,
                     RangeMessage(FixedTwo(low), FixedTwo(high)), options);
}

FieldEnd ReadSmallNumber(Console& con, int column, int row, int width, std::uint8_t& value, int low, int high,
                         const FieldOptions& options) {
  if (high == 0) high = 255;
  if (low >= high) low = 0;
  if (value < low || value > high) value = static_cast<std::uint8_t>(low);
  const auto parse = [low, high](const std::string& text, std::uint8_t& out) {
    long v = 0;
    if (!ParseWhole(text, v)) return Parsed::Invalid;
    // Anything above a byte is out of range, not wrapped round into one.
    if (v > 255 || v < low || v > high) return Parsed::OutOfRange;
    out = static_cast<std::uint8_t>(v);
    return Parsed::Ok;
  };
  const auto text_of = [](std::uint8_t v) { return v == 0 ? std::string() : std::to_string(v); };
  return NumberField(con, column, row, width, FieldKind::Digits, value, parse, text_of,
                     RangeMessage(std::to_string(low), std::to_string(high)), options);
}

}  // namespace console
