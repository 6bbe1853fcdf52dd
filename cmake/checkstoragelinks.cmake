# Fails when the storage layer reaches past Qt Core, SQLite and ICU: a target in the link closure of
# storage and its test programs (CLOSURE) that is neither one of them nor the tests' harness, or a
# library of the interface or of a third party that one of those programs (PROGRAMS) loads. Both
# lists are separated by "|".
string(REPLACE "|" ";" closure "${CLOSURE}")
string(REPLACE "|" ";" programs "${PROGRAMS}")

set(faults)
foreach(target ${closure})
  # Qt Core's own interface brings the platform and threads targets with it; the test programs add
  # their harness.
  if(NOT target MATCHES "^(storage|Qt6::(Core|Platform|GlobalConfig|Test)|PkgConfig::(SQLITE|ICU)|Threads::Threads|WrapAtomic::WrapAtomic|GTest::[a-z_]+|velmar_test_(support|main_core))$")
    list(APPEND faults "storage links ${target}")
  endif()
endforeach()

set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM linux+elf)
file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${programs}
     RESOLVED_DEPENDENCIES_VAR loaded UNRESOLVED_DEPENDENCIES_VAR missing)
foreach(library ${loaded} ${missing})
  get_filename_component(file "${library}" NAME)
  # Qt Test is the test harness's; it needs nothing of Qt but Core.
  if((file MATCHES "^libQt6" AND NOT file MATCHES "^libQt6(Core|Test)\\.")
     OR file MATCHES "gcab|curl|crypto\\+\\+|sodium|qpdf|libzip|pugixml")
    list(APPEND faults "a storage program loads ${file}")
  endif()
endforeach()

if(NOT programs)
  list(APPEND faults "no storage test program to inspect")
endif()
if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}")
endif()
list(LENGTH loaded count)
message(STATUS "storage: ${closure}; its programs load ${count} libraries, none of the interface")
