// The console side shared by the operations 5 to 30: memory numbers,
// several numbers on one line, refusals, the result slot and the waits.
#ifndef TIVRO_PLOTTING_OP_DIALOGUE_H_
#define TIVRO_PLOTTING_OP_DIALOGUE_H_

#include <string>
#include <string_view>
#include <vector>

#include "plotting/op_common.h"
#include "plotting/tivrograph.h"

namespace tivro::graph {

// A memory number 1..20 after `prompt` (typed on the same line); numbers
// outside are refused and asked again.
int AskSlot(GraphSession& s, std::string_view prompt);
// The same with `prompt` on its own line and the answer on the next.
int AskSlotLine(GraphSession& s, std::string_view prompt);

// `n` numbers typed after `prompt`, on one line or several (blanks and
// line ends separate them; the rest of the line after the last one is
// discarded).  A token that is not a number is refused with one line and
// all `n` are asked again.
std::vector<double> AskReals(Console& con, std::string_view prompt, int n);

// An operation that cannot be done: its reason on one light-red line with
// "Nothing in memory was changed.", a pause to read it, back to the menu.
void RefuseOperation(GraphSession& s, const std::string& why);

// A note about a finished operation (points left out, warnings): one line
// and the same pause, so that it is read before the menu clears it.
void NoteAndPause(GraphSession& s, const std::string& note);

// "Press any key" on its own line, then a key.
void PressAnyKey(GraphSession& s);

// One key, upper-cased, echoed and the line ended.
char AskKeyEcho(GraphSession& s, std::string_view question);

// Puts `c` into slot n and marks it occupied.  Fewer than 1 or more than
// kSlotCapacity points are the caller's to refuse first (see Storable).
void StoreCurve(GraphSession& s, int n, Curve c);
// Why `c` cannot be a slot's content (no point, too many, not finite);
// empty when it can.
std::string Storable(const Curve& c, const std::string& what);
// The default colour of slot n, and figure 2 when it was 0.
void DefaultLook(GraphSession& s, int n);

// The result of an operation that refused or succeeded: stores the curve
// under `name` into slot r (or refuses), returns whether it was stored.
bool StoreResult(GraphSession& s, int r, const Checked<Curve>& result, const std::string& name);

}  // namespace tivro::graph

#endif  // TIVRO_PLOTTING_OP_DIALOGUE_H_
