# Checks that the folders of src/ include one another only in the directions the layers allow:
# each rule names a folder and the folders of src/ its files may include. A host keeps what it
# does not replace, so these seams are what tells it where its own code begins:
# - src/host is the host's side of the boundary, pure interfaces that include nothing of the layer;
# - src/sim, the stand-in host, knows the layer only through the state and the modules it is
#   handed, never the modules' insides (src/script); its own data (the monster table) and the
#   backgrounds' file it shares with the layer it reads through the content loader;
# - src/engine, which a host keeps whole, knows neither the layer's modules nor any host.
# SRC is the src/ folder. Every file that breaks a rule is named with the include.
set(rules
    "host:host"
    "runtime:runtime"
    "content:content runtime"
    "engine:engine runtime"
    "sim:sim host runtime content engine"
    "script:script background runtime content host engine")
set(faults "")
foreach(rule IN LISTS rules)
  string(REPLACE ":" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 allowed)
  string(REPLACE " " ";" allowed "${allowed}")
  file(GLOB_RECURSE files "${SRC}/${folder}/*.hpp" "${SRC}/${folder}/*.cpp")
  if(NOT files)
    string(APPEND faults "\n  ${folder}: no sources under ${SRC}/${folder}")
  endif()
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
      string(REGEX REPLACE "/.*$" "" top "${included}")
      if(NOT included MATCHES "/")
        set(top "")
      endif()
      list(FIND allowed "${top}" at)
      if(at EQUAL -1)
        file(RELATIVE_PATH shown "${SRC}" "${file}")
        list(JOIN allowed ", " named)
        string(APPEND faults "\n  ${shown}: #include \"${included}\" (src/${folder} includes only ${named})")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "includes that cross a seam of the layers:${faults}")
endif()
