#pragma once

// The characters the symbol commands stand for: Greek letters and mathematical signs, looked
// up by the numeric identifier registered for the command's name. The axis labels take the
// degree sign and pi from it too. The entries are made at the first lookup, because the
// identifiers exist only once the command names are registered. Main thread only.

#include <cstddef>
#include <unordered_map>
#include <vector>

class ktSymbolTable
{
public:
    ktSymbolTable();

    // The character of the command; 0 for an identifier without one.
    char16_t GetCharacter(int commandId);

    bool IsFilled() const { return filled_; }
    std::size_t GetSize() const { return map_.size(); }

    // The view's table, made on first use.
    static ktSymbolTable& ForView();
    // The names of the 64 symbol commands, in the table's order: the view binds each.
    static std::vector<const char*> GetCommandNames();

private:
    void Fill();

    std::unordered_map<int, char16_t> map_;
    bool filled_ = false;
};
