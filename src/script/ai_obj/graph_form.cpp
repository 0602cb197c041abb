/*
 * Describes the fields of a graph file, each tied to the member that receives it. The schemas for
 * property, talk and node rows are nested in the one for the whole graph, which is the only one
 * offered outside. Each is built on first use and then shared.
 */
#include "script/ai_obj/graph_form.hpp"

namespace arpg::script::ai_obj {

namespace {

// A static inside a function is built when first asked for, so graphSchema() can rely on it
// whatever the order of initialisation between files. The reference stays good afterwards.
const content::Schema<GraphPropertyRow>& propertySchema() {
  static const content::Schema<GraphPropertyRow> schema(
      "property",
      {
          content::Field<GraphPropertyRow>("command", &GraphPropertyRow::command).required(),
          content::Field<GraphPropertyRow>("value", &GraphPropertyRow::value),
          content::Field<GraphPropertyRow>("isReadOnly", &GraphPropertyRow::isReadOnly),
      });
  return schema;
}

const content::Schema<GraphTalkRow>& talkSchema() {
  static const content::Schema<GraphTalkRow> schema(
      "talk", {
                  content::Field<GraphTalkRow>("text", &GraphTalkRow::text).required(),
                  content::Field<GraphTalkRow>("type", &GraphTalkRow::type),
                  content::Field<GraphTalkRow>("value", &GraphTalkRow::value),
              });
  return schema;
}

// Only id and command must be given. Whether parameters and links suit the command is checked by
// compileGraph.
const content::Schema<GraphNodeRow>& nodeSchema() {
  static const content::Schema<GraphNodeRow> schema(
      "node", {
                  content::Field<GraphNodeRow>("id", &GraphNodeRow::id).required(),
                  content::Field<GraphNodeRow>("command", &GraphNodeRow::command).required(),
                  content::Field<GraphNodeRow>("parameters", &GraphNodeRow::parameters),
                  content::Field<GraphNodeRow>("link1", &GraphNodeRow::link1),
                  content::Field<GraphNodeRow>("link2", &GraphNodeRow::link2),
              });
  return schema;
}

}  // namespace

const content::Schema<GraphFile>& graphSchema() {
  using F = content::Field<GraphFile>;
  // The id must be from 1 to the largest 32-bit signed integer. compileGraph reads the id, the
  // property rows, the talks, the three phrase lists and the items; the fields from name onwards
  // do not affect what it produces.
  static const content::Schema<GraphFile> schema(
      "graph", {
                   F("id", &GraphFile::id).required().range(1, 2147483647),
                   F("propertys", &GraphFile::propertys, propertySchema()).required(),
                   F("talks", &GraphFile::talks, talkSchema()),
                   F("walkPhrases", &GraphFile::walkPhrases),
                   F("attackPhrases", &GraphFile::attackPhrases),
                   F("deathPhrases", &GraphFile::deathPhrases),
                   F("items", &GraphFile::items, nodeSchema()).required(),
                   F("name", &GraphFile::name),
                   F("description", &GraphFile::description),
                   F("version", &GraphFile::version),
                   F("maxId", &GraphFile::maxId),
                   F("labels", &GraphFile::labels),
                   F("skillNotes", &GraphFile::skillNotes),
               });
  return schema;
}

}  // namespace arpg::script::ai_obj
