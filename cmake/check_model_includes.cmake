# The model links nothing and includes no header of another folder: every
# quoted include of src/model is "model/...". Run as a test:
#   cmake -DMODEL_DIR=src/model -P check_model_includes.cmake
file(GLOB _files ${MODEL_DIR}/*.h ${MODEL_DIR}/*.cpp)
set(_bad "")
foreach(_f ${_files})
  file(STRINGS ${_f} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(_line ${_includes})
    if(NOT _line MATCHES "#[ \t]*include[ \t]*\"model/")
      list(APPEND _bad "${_f}: ${_line}")
    endif()
  endforeach()
endforeach()
if(_bad)
  list(JOIN _bad "\n" _text)
  message(FATAL_ERROR "src/model includes a header of another folder:\n${_text}")
endif()
list(LENGTH _files _count)
message(STATUS "${_count} files of src/model include only the model")
