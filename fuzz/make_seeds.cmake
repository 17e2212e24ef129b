# Cuts seed corpora for the fuzz targets from the messages recorded from a real
# server (one message per line). Run as: cmake -DFIXTURE=... -DOUT=... -P
# make_seeds.cmake. Series of datagrams end each text with a zero byte, as the
# server does.

file(STRINGS ${FIXTURE} messages)
list(LENGTH messages count)
file(REMOVE_RECURSE ${OUT})

# Writes `texts` as one input: each text ended by a zero byte.
function(write_datagrams path texts)
  string(REPLACE ";" "\n" joined "${texts}")
  file(WRITE ${path}.lines "${joined}\n")
  execute_process(COMMAND tr "\\n" "\\000" INPUT_FILE ${path}.lines OUTPUT_FILE ${path})
  file(REMOVE ${path}.lines)
endfunction()

# The whole receiving path: the registration, parameters and the views before
# kick-off, then stretches of the game.
list(FIND messages "(hear 0 referee kick_off_l)" kick_off)
list(SUBLIST messages 0 ${kick_off} start)
write_datagrams(${OUT}/receiving_path/before_kick_off "${start}")
foreach(first RANGE ${kick_off} ${count} 100)
  list(SUBLIST messages ${first} 30 stretch)
  write_datagrams(${OUT}/receiving_path/from_${first} "${stretch}")
endforeach()

# The readers: every few messages of each kind they read.
set(views 0)
set(heard 0)
foreach(message IN LISTS messages)
  if(message MATCHES "^\\(see_global ")
    math(EXPR views "${views} + 1")
    math(EXPR pick "${views} % 25")
    if(pick EQUAL 1)
      file(WRITE ${OUT}/global_view/view_${views} "${message}")
    endif()
  elseif(message MATCHES "^\\(hear [0-9]+ \\(p ")
    math(EXPR heard "${heard} + 1")
    math(EXPR pick "${heard} % 10")
    if(pick EQUAL 1)
      file(WRITE ${OUT}/heard_message/heard_${heard} "${message}")
    endif()
  elseif(message MATCHES "^\\((server_param|player_param|player_type) ")
    string(MD5 name "${message}")
    file(WRITE ${OUT}/parameter_messages/${name} "${message}")
  endif()
endforeach()

# The coach's own inputs have no recording: a typical file and command line.
file(WRITE ${OUT}/configuration_file/typical
     "# coach options\nteam_name: TeamA\nport = 6002\nversion: 9.4\nuse_eye on\n"
     "; comment\n// comment\ninterval_msec: 50\n")
write_datagrams(${OUT}/command_line/typical
                "--host;localhost;--port=6002;-t;TeamA;--version;19;--use_eye;off;--debug")

file(WRITE ${OUT}/done "")
