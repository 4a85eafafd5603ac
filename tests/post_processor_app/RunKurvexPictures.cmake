# Runs Kurvex under a virtual X server with a fresh settings folder and
# "--screenshot", and checks that it ended with 0 and pictured its main
# window and a chart window.
#   -D KURVEX=<program> -D XVFB_RUN=<xvfb-run> -D WORK=<scratch folder>
#   -D SCREENSHOTS=<folder> -D PREFIX=<picture prefix> [-D FILE=<file to open>]
#   [-D COMPARE=<chart_look_compare> -D REFERENCE=<png> -D COLOURS=<RRGGBB;...> [-D PATCHES=<file>]]
# With COMPARE, the chart window's picture must show REFERENCE's key colours
# (and the patches of REFERENCE marked in PATCHES).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/home/.config)
file(GLOB old ${SCREENSHOTS}/${PREFIX}_*.png)
if(old)
  file(REMOVE ${old})
endif()
set(arguments --screenshot=${SCREENSHOTS})
if(FILE)
  list(APPEND arguments ${FILE})
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK}/home XDG_CONFIG_HOME=${WORK}/home/.config QT_QPA_PLATFORM=xcb
          ${XVFB_RUN} -a -s "-screen 0 1920x1080x24" ${KURVEX} ${arguments}
  RESULT_VARIABLE result
  TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Kurvex ended with '${result}'")
endif()
foreach(picture ${PREFIX}_KurvexForm.png ${PREFIX}_TChart2DForm.png)
  if(NOT EXISTS ${SCREENSHOTS}/${picture})
    message(FATAL_ERROR "Kurvex did not write ${SCREENSHOTS}/${picture}")
  endif()
endforeach()
if(COMPARE)
  set(patches)
  if(PATCHES)
    set(patches --patches=${PATCHES})
  endif()
  execute_process(COMMAND ${COMPARE} ${REFERENCE} ${SCREENSHOTS}/${PREFIX}_TChart2DForm.png ${patches} ${COLOURS}
    RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "Kurvex's chart window does not look like ${REFERENCE}")
  endif()
endif()
