// The collections of printer settings (paper sizes, paper sources, resolutions and printer names):
// managed collections of their own class that keep their items (class_collections.hpp), while
// their own entries add, copy and read items by position.
#pragma once

#include "class_collections.hpp"

namespace limnar_standin {

constexpr const char* kPaperSizeCollection = "System.Drawing.Printing.PrinterSettings+PaperSizeCollection";
constexpr const char* kPaperSourceCollection = "System.Drawing.Printing.PrinterSettings+PaperSourceCollection";
constexpr const char* kResolutionCollection = "System.Drawing.Printing.PrinterSettings+PrinterResolutionCollection";
constexpr const char* kStringCollection = "System.Drawing.Printing.PrinterSettings+StringCollection";

}  // namespace limnar_standin
