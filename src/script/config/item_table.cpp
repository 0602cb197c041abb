/*
 * Ties the item data's column names to the members of ItemRow and gives two ways to reach the
 * result. One schema object serves both: itemTable wraps it in a form for code that handles tables
 * in general, while itemRow hands it to tableRows and looks one typed row up in what comes back.
 * No rows are stored here; the state passed to itemRow decides which loaded rows are searched. A
 * field added to ItemRow is not filled by this schema until it gets a column here too.
 */
#include "script/config/exchange_tables.hpp"

#include "script/config/data_tables.hpp"

namespace arpg::script::config {

namespace {

// Each entry pairs the column name as the data spells it with a pointer to the member that takes
// its value. The spellings differ in places: taskID goes to taskId, Source to source and minHP to
// minHp, so the text cannot be derived from the member's name. The compiler checks the member but
// not the text: a renamed member fails to build, whereas a mistyped column name still compiles.
// Swapping the targets of a min and max pair would compile as well when both have the same type.
const content::Schema<ItemRow> kItemSchema{"item_table",
                                           {
                                               {"id", &ItemRow::id},
                                               {"icon", &ItemRow::icon},
                                               {"name", &ItemRow::name},
                                               {"classname", &ItemRow::classname},
                                               {"describe", &ItemRow::describe},
                                               {"level", &ItemRow::level},
                                               {"occup", &ItemRow::occup},
                                               {"quality", &ItemRow::quality},
                                               {"itemType", &ItemRow::itemType},
                                               {"equipPart", &ItemRow::equipPart},
                                               {"location", &ItemRow::location},
                                               {"fusion", &ItemRow::fusion},
                                               {"consumeType", &ItemRow::consumeType},
                                               {"consumeValue", &ItemRow::consumeValue},
                                               {"cd", &ItemRow::cd},
                                               {"coinType", &ItemRow::coinType},
                                               {"buyPrice", &ItemRow::buyPrice},
                                               {"sellPrice", &ItemRow::sellPrice},
                                               {"overLap", &ItemRow::overLap},
                                               {"canStrengthen", &ItemRow::canStrengthen},
                                               {"punchtype", &ItemRow::punchtype},
                                               {"canPunch", &ItemRow::canPunch},
                                               {"affectType1", &ItemRow::affectType1},
                                               {"affectValue1", &ItemRow::affectValue1},
                                               {"affectType2", &ItemRow::affectType2},
                                               {"affectValue2", &ItemRow::affectValue2},
                                               {"items", &ItemRow::items},
                                               {"taskID", &ItemRow::taskId},
                                               {"equipRes", &ItemRow::equipRes},
                                               {"Source", &ItemRow::source},
                                               {"minAtk", &ItemRow::minAtk},
                                               {"maxAtk", &ItemRow::maxAtk},
                                               {"minDef", &ItemRow::minDef},
                                               {"maxDef", &ItemRow::maxDef},
                                               {"minMagic", &ItemRow::minMagic},
                                               {"maxMagic", &ItemRow::maxMagic},
                                               {"minMagicDef", &ItemRow::minMagicDef},
                                               {"maxMagicDef", &ItemRow::maxMagicDef},
                                               {"minHP", &ItemRow::minHp},
                                               {"maxHP", &ItemRow::maxHp},
                                               {"minAtkCrit", &ItemRow::minAtkCrit},
                                               {"maxAtkCrit", &ItemRow::maxAtkCrit},
                                               {"minMagicCrit", &ItemRow::minMagicCrit},
                                               {"maxMagicCrit", &ItemRow::maxMagicCrit},
                                               {"minAtkResistance", &ItemRow::minAtkResistance},
                                               {"maxAtkResistance", &ItemRow::maxAtkResistance},
                                               {"minMagicResistance", &ItemRow::minMagicResistance},
                                               {"maxMagicResistance", &ItemRow::maxMagicResistance},
                                               {"minBlockRate", &ItemRow::minBlockRate},
                                               {"maxBlockRate", &ItemRow::maxBlockRate},
                                               {"minDodgeRate", &ItemRow::minDodgeRate},
                                               {"maxDodgeRate", &ItemRow::maxDodgeRate},
                                               {"minMPReplyRate", &ItemRow::minMpReplyRate},
                                               {"maxMPReplyRate", &ItemRow::maxMpReplyRate},
                                               {"minBlockData", &ItemRow::minBlockData},
                                               {"maxBlockData", &ItemRow::maxBlockData},
                                               {"minHits", &ItemRow::minHits},
                                               {"maxHits", &ItemRow::maxHits},
                                               {"minHPReply", &ItemRow::minHpReply},
                                               {"maxHPReply", &ItemRow::maxHpReply},
                                               {"minMP", &ItemRow::minMp},
                                               {"maxMP", &ItemRow::maxMp},
                                           }};

}  // namespace

// Builds the form on the first call and returns the same object on later ones, so callers may keep
// the reference while the program runs. The schema is a namespace-scope object, so the call
// belongs after static initialization, not in another source file's static initializer.
const TableForm& itemTable() {
  static const SchemaForm form(kItemSchema);
  return form;
}

// Finds one typed item by its id, which is passed on as a double without rounding here. The caller
// does not own the result and has to test it before reading a field.
const ItemRow* itemRow(runtime::State& state, double id) {
  const content::Loaded<ItemRow>& loaded = tableRows(state, "item_table", kItemSchema);
  // A load may have no rows, so that is tested before the search; the caller then gets null.
  return loaded.rows ? loaded.rows->find(id) : nullptr;
}

}  // namespace arpg::script::config
