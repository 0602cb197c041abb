#pragma once

#include <string>
#include <vector>

#include "content/field.hpp"
#include "content/schema.hpp"

// A behaviour graph as its data file holds it (assets/ai/README.md): read by the content loader,
// checked and compiled by graph_compile before anything runs it.
namespace arpg::script::ai_obj {

struct GraphPropertyRow {
  std::string command;  // the property's name
  double value = 0;
  content::PlainValue isReadOnly;  // authoring only
};

struct GraphTalkRow {
  std::string text;
  std::string type = "normal";
  double value = 0;
};

struct GraphNodeRow {
  int id = 0;
  std::string command;
  content::PlainList parameters;
  int link1 = -1;
  int link2 = -1;
};

struct GraphFile {
  int id = 0;
  std::vector<GraphPropertyRow> propertys;
  std::vector<GraphTalkRow> talks;
  // The three phrase lists: said by randomWalk, by attack, and once at death.
  content::PlainList walkPhrases;
  content::PlainList attackPhrases;
  content::PlainList deathPhrases;
  std::vector<GraphNodeRow> items;
  // Authoring only: kept by the form, read by nothing.
  std::string name;
  std::string description;
  std::string version;
  int maxId = 0;
  content::PlainList labels;
  content::PlainList skillNotes;
};

const content::Schema<GraphFile>& graphSchema();

}  // namespace arpg::script::ai_obj
