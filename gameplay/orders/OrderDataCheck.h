#pragma once
// What `workbench check-data` checks of the orders beyond what their files'
// loader already refuses (a file that does not parse, a value of the wrong
// kind, a reference to a missing file or object, a path of fewer than two
// points, a number that is not finite):
//  - every ScriptableOrder: a name, a customer whose animator has the states
//    "Show", "Accept", "Hide", "Happy" and "Sad", an order level whose root
//    carries an OrderController, a good and a poor preview, a positive
//    preview scale, a price that is not negative;
//  - every order level: at least one work object, every entry set;
//  - every work object: at least one activity, every entry set;
//  - every activity: a tool whose root carries a ToolBase, a steps holder;
//  - every step: a ToolStepTrigger and a path (PathCreator);
//  - every level scene's OrdersManager: an order card carrying Order and a
//    pool of at least one order.
// Each problem names the file and the JSON pointer of the value at fault.
#include <cstddef>

namespace Anvil
{
class DataReport;
class Template;
} // namespace Anvil

namespace Kiln::OrderDataCheck
{
// Checks every order, order level and level scene under the assets root; returns the files looked at.
std::size_t CheckAll(Anvil::DataReport& aReport);
// One compiled order level (a template whose root carries an OrderController).
void CheckOrderLevel(const Anvil::Template& aLevel, Anvil::DataReport& aReport);
// Every OrdersManager of one compiled scene.
void CheckScene(const Anvil::Template& aScene, Anvil::DataReport& aReport);
} // namespace Kiln::OrderDataCheck
