// Every runtime error the system raises, with the text copied into ErrorText.
// Texts with %s or %i are formats; codes given by errno come from the failed call.
#pragma once

#include <cstdint>
#include <string_view>

namespace kova {

// An error's code and its message; raise_error copies both into the error state.
struct ErrorInfo {
    std::int16_t code;
    std::string_view text;
};

namespace errors {
// clang-format off
inline constexpr ErrorInfo ReturnWithoutGosub     {3,   "RETURN without GOSUB"};
inline constexpr ErrorInfo OutOfData              {4,   "Out of Data"};
inline constexpr ErrorInfo IllegalFunctionCall    {5,   "Illegal Function Call"};
inline constexpr ErrorInfo FloatingPoint          {6,   "Floating Point"};
inline constexpr ErrorInfo OutOfMemory            {7,   "Out of memory"};
inline constexpr ErrorInfo SubscriptOutOfRange    {9,   "Subscript out of range"};
inline constexpr ErrorInfo DivideByZero           {11,  "Divide by zero error"};
inline constexpr ErrorInfo OutOfStringSpace       {14,  "Out Of String Space"};
inline constexpr ErrorInfo ExpressionTooComplex   {16,  "Expression too complex"};
inline constexpr ErrorInfo ResumeWithoutError     {20,  "RESUME with out error"};
inline constexpr ErrorInfo ErrorOnShell           {23,  "Error on SHELL"};
inline constexpr ErrorInfo FieldOverflow          {50,  "Field Overflow"};
inline constexpr ErrorInfo BadFileNumber          {52,  "Bad File Number"};
// with_names puts the file's name in place of the %s.
inline constexpr ErrorInfo FileNotFound           {53,  "File not found :- %s"};
inline constexpr ErrorInfo BadFileMode            {54,  "Bad File Mode"};
inline constexpr ErrorInfo FileAlreadyOpen        {55,  "FILE ALREADY OPEN"};
inline constexpr ErrorInfo DiskFull               {61,  "Disk Full or Device I/O Error"};
inline constexpr ErrorInfo InputPastEnd           {62,  "Input past end"};
// Code 99 has the same text as BadFileNumber (52), so the text alone does not tell them apart.
inline constexpr ErrorInfo EndOfFileNotOpen       {99,  "Bad File Number"};
// Codes 142 to 145 share the text of OutOfStringSpace (14) and differ only by code.
inline constexpr ErrorInfo ControlStringSpace     {142, "Out Of String Space"};
inline constexpr ErrorInfo ElementStringSpace     {143, "Out Of String Space"};
inline constexpr ErrorInfo LiteralStringSpace     {144, "Out Of String Space"};
inline constexpr ErrorInfo ClipboardStringSpace   {145, "Out Of String Space"};
// with_names fills only %s marks, so this %i is left untouched by it.
inline constexpr ErrorInfo SimulatedError         {0,   "Simulated error code :%i"};
// errno rows: the code is the failed call's errno.
inline constexpr std::string_view ErrorDeletingFile      = "Error deleting File %s";
// Both %s marks are filled in order: with_names(ErrorRenamingFile, {"A", "B"}) gives "Error
// Renaming File A to B".
inline constexpr std::string_view ErrorRenamingFile      = "Error Renaming File %s to %s";
inline constexpr std::string_view ErrorChangingDirectory = "Error changing directory";
inline constexpr std::string_view ErrorMakingDirectory   = "Error making directory";
inline constexpr std::string_view ErrorRemovingDirectory = "Error removing directory";
inline constexpr std::string_view ErrorReadingFile       = "Error reading file";
// Like the rows above it, this is text only; the code raised with it is the errno of the failed
// call.
inline constexpr std::string_view ErrorWritingFile       = "Error writing to file";
// clang-format on
}  // namespace errors

}  // namespace kova
