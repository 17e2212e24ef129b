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

# The compact messages of the coach have no recording either: one of each item kind.
file(WRITE ${OUT}/tell_message/types_line "<1T290130iD10BP")
file(WRITE ${OUT}/tell_message/formation
     "<1F13442a2110z0G3120z0S4130z145140z1g6210O0G7220O0S8230O149240O1ga31130Gb32130ST")
file(WRITE ${OUT}/tell_message/conditions "<1C1effff7eeeeeC0eeeeeeeeeeek")

# zanto_replay's logs: stretches of the real game log, each under its own
# header, and the kinds of line the recording lacks; a stamina log follows a
# zero byte.
file(STRINGS ${GAME_LOG} log_lines)
list(GET log_lines 0 header)
function(write_log path lines)
  string(REPLACE ";" "\n" joined "${lines}")
  file(WRITE ${path} "${joined}\n")
endfunction()
list(SUBLIST log_lines 21 6 start)
write_log(${OUT}/replay_logs/start "${header};${start}")
list(SUBLIST log_lines 1 4 parameters)
list(GET log_lines 23 first_show)
write_log(${OUT}/replay_logs/parameters "${header};${parameters};${first_show}")
list(LENGTH log_lines log_count)
math(EXPR last_window "${log_count} - 3")
foreach(first RANGE 23 ${last_window} 6)
  list(SUBLIST log_lines ${first} 3 stretch)
  write_log(${OUT}/replay_logs/from_${first} "${header};${stretch}")
endforeach()
set(tile "(team_graphic_l (0 0 \"8 8 2 1\" \". c None\" \"a c #ff0000\"")
foreach(row RANGE 7)
  string(APPEND tile " \"aaaa....\"")
endforeach()
write_log(${OUT}/replay_logs/messages
          "${header};(team 1 TeamA TeamB 0 0);${first_show};(msg 1 1 \"${tile}))\");(msg 1 1 \"hello <b>\");(team 2 TeamA TeamB 1 0)")
string(ASCII 1 separator)
write_log(${OUT}/replay_logs/stamina.lines
          "${header};${first_show};${separator}cycle,stopped,side,unum,type,stamina,effort,recovery,capacity;1,0,l,1,0,8000,1,1,130600;1,0,r,11,3,7990.5,0.998,1,130500;2,0,l,4,0,8000,1,1,130600")
execute_process(COMMAND tr "\\001" "\\000" INPUT_FILE ${OUT}/replay_logs/stamina.lines
                OUTPUT_FILE ${OUT}/replay_logs/stamina)
file(REMOVE ${OUT}/replay_logs/stamina.lines)

file(WRITE ${OUT}/done "")
