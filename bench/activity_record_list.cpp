/*
 * Builds the fixed input text for the activity hub benchmarks: one string of records joined by ";"
 * and one of their ids joined by ":". Every value is a constant or computed from a row number, so
 * each run measures the same data. The two strings must list the same activities.
 */
#include "activity_record_list.hpp"

namespace arpg::bench {

namespace {

// A name with the full-width letters that player names carry.
std::string player(int rank) {
  static const char* const kNames[] = {
      "\xe5\x8b\x87\xe8\x80\x85", "\xe5\x89\x91\xe5\xae\xa2", "Knight_07",
      "\xe6\x9a\x97\xe5\xbd\xb1\xe7\x8c\x8e\xe6\x89\x8b", "lonewolf"};
  // The name repeats every five ranks and the appended rank tells them apart: player(2) is
  // "Knight_072", player(7) "Knight_077".
  return std::string(kNames[rank % 5]) + std::to_string(rank);
}

}  // namespace

std::string activityRecordList() {
  std::string s;
  auto add = [&s](const std::string& record) {
    // The separator goes before every record but the first, so the text has no ";" at either end.
    if (!s.empty())
      s += ';';
    s += record;
  };
  add("{id=1,team=12,count=3,flag=0}");
  add("{id=2,warreserve=1}");
  add("{id=3,stage=20150703,flags=12,max=37,award=\"1:1:0:0:0\"}");
  for (int id : {4, 5}) {
    std::string list;
    for (int r = 1; r <= 10; ++r) {
      // Money falls from 496830 in row 1 to 468300 in row 10, so rows stand in descending order.
      // Each row ends in a comma, the last one too.
      list += "{name=\"" + player(r) + "\",money=" + std::to_string(500000 - r * 3170) +
              ",diffculty=" + std::to_string(r % 3 + 1) + "},";
    }
    add("{id=" + std::to_string(id) + ",stag=201507,rank=14,count=231050,diffculty=2,list={" +
        list + "}}");
  }
  add("{id=6,list=\"1001:1002:1005:1010\"}");
  add("{id=8,count=42,award=\"1:0:0\"}");
  add("{id=9,count=0}");
  {
    std::string list;
    for (int r = 1; r <= 10; ++r) {
      list += "{rank=" + std::to_string(r) + ",name=\"" + player(r + 3) +
              "\",atk=" + std::to_string(98000 - r * 1411) + "},";
    }
    add("{id=10,rank=27,atk=61544,prizeid=3,list={" + list + "}}");
  }
  add("{id=11,value=0}");
  add("{id=12,value=1}");
  add("{id=13,value=1}");
  add("{id=15,value=3,count=\"1:1:0:2\"}");
  for (int id : {18, 19, 130}) {
    std::string list;
    // Adding the id shifts the names, so the three lists differ: 18 starts at player(19), 130 at
    // player(131).
    for (int r = 1; r <= 10; ++r)
      list += "{name=\"" + player(r + id) + "\",score=" + std::to_string(3000 - r * 97) + "},";
    add("{id=" + std::to_string(id) + ",count=2,max=2870,buy=1,list={" + list + "}}");
  }
  for (int id : {101, 102, 103}) {
    add("{id=" + std::to_string(id) +
        ",count=680,stage=4,bTime=1435881600,eTime=1436486399,award=\"1:1:0:0:0:0\"}");
  }
  add("{id=129,type1=1,type2=0,isReceive1=1,isReceive2=0,duetime1=1438473599,duetime2=0,"
      "etime=1438473599,ltime=1435967999}");
  add("{id=131,list=\"{money=60,award=10}:{money=300,award=60}:{money=980,award=220}\"}");
  add("{id=132,stage=2,list=\"{id=1,buy_flag=0,ltime=0}:{id=2,buy_flag=1,ltime='1435967999'}\"}");
  add("{id=136,value=0}");
  return s;
}

std::string activityOpenIds() {
  // Same ids in the same order as the records above, 23 in all; BM_OpenHub stops with an error if
  // the hub lists another number.
  return "1:2:3:4:5:6:8:9:10:11:12:13:15:18:19:130:101:102:103:129:131:132:136";
}

}  // namespace arpg::bench
