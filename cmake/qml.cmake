# Libraries that are also QML modules.
#
#   pelmix_qml_module(client_lobby URI Pelmix.Lobby [FOLDERS sub…] [ASSETS folder…] [PUBLIC …] [PRIVATE …])
#
# takes the *.cpp, *.h and *.qml of the current folder and of FOLDERS. Every QML file becomes the type of its name and
# lies at qrc:/qml/Pelmix/Lobby/NAME.qml, whichever sub-folder holds it. SVG files below the current folder keep their
# relative path beside them ("art/tile.svg"), and those of an ASSETS folder (given from the project's root) lie under
# its last name. Linking the library registers the module.
#
# Qt's own qt_add_qml_module is not used: it adds a plug-in and several translation units for every module, each of
# which parses the Qt headers again. Here a module costs one generated unit for its classes and one for its resources.
include_guard(GLOBAL)

# Makes whatever links `target` keep the object file that defines `symbol`, and so run its static initialisers.
function(pelmix_keep_symbol target symbol)
  target_link_options(${target} INTERFACE "LINKER:--undefined=${symbol}")
endfunction()

function(_pelmix_qml_resources target uri qml_files asset_folders)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/generated)
  set(qmldir "module ${uri}\n")
  set(entries "<file alias=\"qmldir\">qmldir</file>\n")
  set(inputs ${qml_files})
  foreach(file IN LISTS qml_files)
    cmake_path(GET file STEM type)
    file(STRINGS ${file} singleton REGEX "^pragma Singleton")
    if(singleton)
      string(APPEND qmldir "singleton ")
    endif()
    string(APPEND qmldir "${type} 1.0 ${type}.qml\n")
    string(APPEND entries "<file alias=\"${type}.qml\">${file}</file>\n")
  endforeach()

  list(TRANSFORM asset_folders PREPEND ${PROJECT_SOURCE_DIR}/)
  foreach(folder IN ITEMS ${CMAKE_CURRENT_SOURCE_DIR} ${asset_folders})
    set(base ${folder})
    if(folder IN_LIST asset_folders)
      cmake_path(GET folder PARENT_PATH base)
    endif()
    file(GLOB_RECURSE pictures CONFIGURE_DEPENDS ${folder}/*.svg)
    foreach(file IN LISTS pictures)
      file(RELATIVE_PATH alias ${base} ${file})
      string(APPEND entries "<file alias=\"${alias}\">${file}</file>\n")
    endforeach()
    list(APPEND inputs ${pictures})
  endforeach()

  string(REPLACE "." "/" prefix ${uri})
  file(CONFIGURE OUTPUT ${out}/qmldir CONTENT "${qmldir}")
  file(CONFIGURE OUTPUT ${out}/module.qrc CONTENT "<RCC><qresource prefix=\"/qml/${prefix}\">\n${entries}</qresource></RCC>\n")
  # Format 1 holds no file times, so equal sources give equal objects.
  add_custom_command(OUTPUT ${out}/resources.cpp
    COMMAND Qt6::rcc --format-version 1 --compress-algo zlib --name ${target} -o ${out}/resources.cpp ${out}/module.qrc
    DEPENDS ${inputs} ${out}/qmldir ${out}/module.qrc VERBATIM)
  target_sources(${target} PRIVATE ${out}/resources.cpp)
endfunction()

function(_pelmix_qml_classes target uri headers folders)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/generated)
  get_target_property(qt_includes Qt6::Qml INTERFACE_INCLUDE_DIRECTORIES)
  # moc follows no project include, so it is given the QML_ELEMENT macros directly.
  find_file(PELMIX_QML_MACROS QtQmlIntegration/qqmlintegration.h PATHS ${qt_includes} REQUIRED)
  list(TRANSFORM qt_includes PREPEND -I)
  set(unit "")
  foreach(header IN LISTS headers)
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${header})
    cmake_path(GET path PARENT_PATH folder)
    string(MAKE_C_IDENTIFIER ${path} name)
    # A header without Qt classes gives an empty file, so no header needs to be listed anywhere.
    add_custom_command(OUTPUT ${out}/${name}.moc ${out}/${name}.moc.json
      COMMAND Qt6::moc --no-notes --output-json ${qt_includes} --include ${PELMIX_QML_MACROS}
              -p ${folder} -o ${out}/${name}.moc ${header}
      DEPENDS ${header} VERBATIM)
    list(APPEND descriptions ${out}/${name}.moc.json)
    string(APPEND unit "#include \"${name}.moc\"\n")
  endforeach()

  if(descriptions)
    add_custom_command(OUTPUT ${out}/registration.inc
      COMMAND Qt6::moc --collect-json -o ${out}/classes.json ${descriptions}
      COMMAND Qt6::qmltyperegistrar --import-name=${uri} --major-version=1 --minor-version=0
              -o ${out}/registration.inc ${out}/classes.json
      DEPENDS ${descriptions} VERBATIM)
    target_sources(${target} PRIVATE ${out}/registration.inc)
    string(APPEND unit "#include \"registration.inc\"\n")
  endif()
  string(APPEND unit "int qInitResources_${target}();\n"
                     "extern \"C\" int pelmix_qml_${target}() { return qInitResources_${target}(); }\n")
  file(CONFIGURE OUTPUT ${out}/classes.cpp CONTENT "${unit}")
  target_sources(${target} PRIVATE ${out}/classes.cpp)
  # The registration includes headers by their bare names.
  set_source_files_properties(${out}/classes.cpp PROPERTIES INCLUDE_DIRECTORIES "${folders}")
  pelmix_keep_symbol(${target} pelmix_qml_${target})
endfunction()

function(pelmix_qml_module target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "URI" "FOLDERS;ASSETS;PUBLIC;PRIVATE")
  list(TRANSFORM arg_FOLDERS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set(folders ${CMAKE_CURRENT_SOURCE_DIR} ${arg_FOLDERS})
  foreach(kind IN ITEMS cpp h qml)
    list(TRANSFORM folders APPEND /*.${kind} OUTPUT_VARIABLE patterns)
    file(GLOB ${kind}_files CONFIGURE_DEPENDS ${patterns})
  endforeach()

  add_library(${target} STATIC ${cpp_files})
  target_link_libraries(${target} PUBLIC Qt6::Quick ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
  _pelmix_qml_resources(${target} ${arg_URI} "${qml_files}" "${arg_ASSETS}")
  _pelmix_qml_classes(${target} ${arg_URI} "${h_files}" "${folders}")
endfunction()
