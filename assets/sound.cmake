# The sound clips and the tune: made at build time by our own generators
# (tools/make_clips, tools/make_tune) and embedded as ":/WAVE/RESOURCE_ID_<n>"
# and ":/MIDI/1".
set(clip_ids 101 102 103 104 105 106 107 108 109 110 111 112 114 115 117 118 119 120 121 122 123
  124 125 126 128 130 131 138)
set(clip_dir ${CMAKE_CURRENT_BINARY_DIR}/clips)
set(clip_files)
foreach(id ${clip_ids})
  set(file ${clip_dir}/RESOURCE_ID_${id}.wav)
  list(APPEND clip_files ${file})
  set_source_files_properties(${file} PROPERTIES GENERATED TRUE QT_RESOURCE_ALIAS RESOURCE_ID_${id})
endforeach()
add_custom_command(OUTPUT ${clip_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${clip_dir}
  COMMAND make_clips ${clip_dir}
  DEPENDS make_clips
  COMMENT "Making the sound clips")

set(tune_file ${CMAKE_CURRENT_BINARY_DIR}/tune.mid)
set_source_files_properties(${tune_file} PROPERTIES GENERATED TRUE QT_RESOURCE_ALIAS 1)
add_custom_command(OUTPUT ${tune_file}
  COMMAND make_tune ${tune_file}
  DEPENDS make_tune
  COMMENT "Writing the tune")

qt_add_resources(velmora_assets velmora_sounds PREFIX "/WAVE" FILES ${clip_files})
qt_add_resources(velmora_assets velmora_tune PREFIX "/MIDI" FILES ${tune_file})
