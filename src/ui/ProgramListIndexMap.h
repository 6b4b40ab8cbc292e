#pragma once

#include <map>
#include <vector>

// Between the rows of the program list and the programs they show. Both tables are empty, so row r
// shows program r; the list translates where rows become programs and back.
class ProgramListIndexMap
{
public:
    int rowToProgram (int row) const
    {
        return row >= 0 && row < (int) programOfRow.size() ? programOfRow[(size_t) row] : row;
    }

    int programToRow (int program) const
    {
        const auto found = rowOfProgram.find (program);
        return found != rowOfProgram.end() ? found->second : program;
    }

    std::vector<int> programOfRow;
    std::map<int, int> rowOfProgram;
};
