#pragma once

#include <string>
#include <string_view>

#include "runtime/function.hpp"
#include "runtime/value.hpp"

namespace arpg::runtime {

// A number as the host writes it in logs and traces: %.14g (61, 2089.5, 0.6).
std::string formatNumber(double d);
// As formatNumber, appended to `out`.
void appendNumber(std::string& out, double d);

// A number as a record dump writes it, so that it reads back as the same number: a whole number
// of at most 2^53 in size in full (1234567890123456, where formatNumber would round it to
// 1.2345678901235e+15), any other as formatNumber writes it. Logs and traces keep formatNumber.
std::string formatExactNumber(double d);

// A value as a log line shows it: texts as they are, numbers by formatNumber, booleans as
// true/false, nil as nil, other kinds by their kind name.
std::string toText(const Value& v);

// A text in double quotes as the host log writes one in a record dump: a double quote and a
// backslash in it escaped by a backslash, its control bytes as the log escapes them (\n, \t, \r,
// \xNN). So a text cannot close its quotes early, or start a line of its own, in a trace or a
// dump that is read a line at a time.
std::string quotedText(std::string_view text);
// As quotedText, appended to `out`.
void appendQuoted(std::string& out, std::string_view text);

// A value as a trace shows it: like toText, but texts as quotedText writes them, so that one
// call stays one line and each of its texts one text.
std::string toTraceText(const Value& v);

// "name(a, b, ...)" with every argument in trace form.
std::string traceCall(std::string_view name, Args args);

// Values joined by ", " in log form.
std::string joinText(Args values);

}  // namespace arpg::runtime
