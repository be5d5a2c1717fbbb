# Runs the tool with a command it does not know: it must exit 2 with its usage on standard error.
execute_process(COMMAND ${TOOL} launch rockets RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 2)
  message(FATAL_ERROR "exit code ${code}, not 2")
endif()
if(NOT err MATCHES "usage: quillbit-backend" OR NOT out STREQUAL "")
  message(FATAL_ERROR "the usage belongs on standard error: out='${out}' err='${err}'")
endif()
