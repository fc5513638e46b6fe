// ID22 files (source 12): a header ended by an empty line, then scans, each
// introduced by a "#L" line naming its columns and followed by records of
// 41 numbers.  Only the scans whose "#L" line names "Energy" are energy
// scans; the others (motor scans, alignment) are passed over.
#ifndef TIVRO_CONVERTER_ID22_H_
#define TIVRO_CONVERTER_ID22_H_

#include "converter/conversion.h"

namespace tivro {

constexpr int kId22RecordLength = 41;

// Reads lines to the next one beginning with "#L"; false when the input
// ends first.  `wanted`: that line contains "Energy".
bool SeekScan(RecordReader& in, bool& wanted);

// Reads the scan's records into s (one column): E = 1000·#1 (keV to eV),
// y = #34/#10 (fluorescence over I0; 0 when #34 is 0, dropped when #10 is
// 0).  The scan ends at the end of the input or at the first record that
// cannot be read whole, which is given back to the next SeekScan.
void ReadScan(RecordReader& in, Series& s, ReadStats& stats);

}  // namespace tivro

#endif  // TIVRO_CONVERTER_ID22_H_
