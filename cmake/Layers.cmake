# The layers of the program, lowest first, and the layer of every library.
#
# A library may use the libraries of the layers below its own. Within its own layer it may use
# only the siblings that a stowly_layer_uses line names (and, through them, theirs). Test and
# benchmark programs, and the libraries under tests/ and bench/, are of the program layer
# without a line here. A new library needs one word in the stowly_layer line of its layer.
# scripts/check-layering.py reads this file and checks every include, every declared dependency
# and every forward declaration against it; it also refuses a folder (a top-level folder with its
# sub-folders) that holds libraries of several layers. A subsystem whose libraries sit in several
# layers therefore has a folder per layer: its windows in <name>windows/ (windows/pictures/,
# windows/printing/, reportwindows/, ...), its widgets in widgets/controls/<name>/, and its windowless parts
# in folders named for what they hold (data/worksheet/, domain/merge/, domain/reports/feed/, domain/depreciation/).
#
# stowly_layering_exception lines are the one allow-list of what breaks the rules today, each
# with the reason; the check fails when an exception is no longer needed, so the list only
# shrinks.

set(STOWLY_LAYERS platform core datafile records domain document widgets windows program)

function(stowly_layer layer)
  foreach(library ${ARGN})
    set_property(GLOBAL PROPERTY STOWLY_LAYER_OF_${library} ${layer})
  endforeach()
endfunction()
function(stowly_layer_uses library)
  set_property(GLOBAL APPEND PROPERTY STOWLY_SIBLING_USES_OF_${library} ${ARGN})
endfunction()
function(stowly_layering_exception)
endfunction()

# ---- platform: the layers over the system's and the libraries' interfaces ----
stowly_layer(platform
  stowly_platform_ole stowly_platform_archive stowly_platform_files stowly_platform_ui stowly_platform_ui_wx
  stowly_platform_registry stowly_platform_secrets stowly_platform_jet stowly_platform_dao stowly_platform_ado
  stowly_platform_pagedevice stowly_platform_pagedevice_wx stowly_platform_reportlib stowly_platform_scan
  stowly_platform_webcam stowly_platform_net)
stowly_layer_uses(stowly_platform_jet stowly_platform_ole)
stowly_layer_uses(stowly_platform_dao stowly_platform_jet stowly_platform_ole stowly_platform_ui)
stowly_layer_uses(stowly_platform_ado stowly_platform_jet stowly_platform_ole)
stowly_layer_uses(stowly_platform_ui_wx stowly_platform_ui stowly_platform_ole)
stowly_layer_uses(stowly_platform_pagedevice_wx stowly_platform_pagedevice)
stowly_layer_uses(stowly_platform_reportlib stowly_platform_pagedevice stowly_platform_ole)
stowly_layer(platform stowly_platform_reportlib_designer stowly_platform_reportlib_wx)
stowly_layer_uses(stowly_platform_reportlib_wx stowly_platform_reportlib stowly_platform_pagedevice_wx
  stowly_platform_ui stowly_platform_reportlib_designer)
stowly_layer_uses(stowly_platform_reportlib_designer stowly_platform_reportlib stowly_platform_pagedevice
  stowly_platform_pagedevice_wx stowly_platform_ui)

# ---- core: settings, folders, formatters, rights ----
stowly_layer(core stowly_app stowly_app_core)
stowly_layer_uses(stowly_app stowly_app_core)

# ---- datafile: the open data file, its schema and record base; the stores beside it ----
stowly_layer(datafile stowly_db stowly_db_views stowly_users stowly_import_worksheet stowly_depreciation)
stowly_layer_uses(stowly_db stowly_db_views)

# ---- records: the record kinds and their part of the application object ----
stowly_layer(records stowly_records_items stowly_records_lookups stowly_imaging)
stowly_layer_uses(stowly_records_lookups stowly_records_items)
stowly_layer_uses(stowly_imaging stowly_records_items)

# ---- domain: what works over the records (navigation, column model, printing, backup) ----
stowly_layer(domain
  stowly_navigation stowly_columns stowly_depreciation_maintenance stowly_backup stowly_details
  stowly_printing stowly_printing_export stowly_printing_jobs stowly_printing_records stowly_import_merge
  stowly_reports_feed stowly_reports_jobs stowly_search)
stowly_layer_uses(stowly_search stowly_details stowly_navigation)
stowly_layer_uses(stowly_printing_records stowly_printing)
stowly_layer_uses(stowly_reports_jobs stowly_reports_feed)

# ---- document: the assembled application object, the document and the start-up ----
stowly_layer(document stowly_application stowly_document stowly_startup stowly_import stowly_tracking
  stowly_reports_runs)
stowly_layer_uses(stowly_startup stowly_document stowly_application)
stowly_layer_uses(stowly_import stowly_application)
stowly_layer_uses(stowly_tracking stowly_document stowly_application)
stowly_layer_uses(stowly_reports_runs stowly_document stowly_application)
stowly_layer(document stowly_reports_generators)
stowly_layer_uses(stowly_reports_generators stowly_document stowly_application)

# ---- widgets: the controls that the windows are made of ----
stowly_layer(widgets stowly_controls stowly_controls_model stowly_depreciation_wx stowly_import_worksheet_wx
  stowly_picture_controls stowly_controls_adapters)
stowly_layer_uses(stowly_controls stowly_controls_model)

# ---- windows: lists, details, editors, item editor, picture, print and report windows, main window ----
stowly_layer(windows
  stowly_app_dialogs stowly_lists stowly_itemlist stowly_details_wx stowly_editors stowly_editors_model stowly_itemeditor
  stowly_itemeditor_core stowly_imaging_wx stowly_imaging_capture stowly_printing_export_wx
  stowly_printing_jobs_wx stowly_printing_lists_wx stowly_printing_wx stowly_depreciation_dialogs
  stowly_search_wx stowly_tracking_wx stowly_import_wx stowly_users_wx stowly_reports_runs_wx stowly_mainframe)
stowly_layer_uses(stowly_lists stowly_itemlist stowly_printing_export_wx stowly_printing_lists_wx stowly_search)
stowly_layer_uses(stowly_printing_wx stowly_printing_jobs_wx stowly_details_wx stowly_imaging_wx)
stowly_layer_uses(stowly_editors stowly_editors_model stowly_imaging_capture stowly_itemlist)
stowly_layer_uses(stowly_itemeditor stowly_itemeditor_core stowly_editors stowly_lists)
stowly_layer_uses(stowly_depreciation_dialogs stowly_lists)
stowly_layer_uses(stowly_search_wx stowly_search stowly_itemlist)
stowly_layer_uses(stowly_tracking_wx stowly_lists)
stowly_layer_uses(stowly_mainframe stowly_app_dialogs stowly_lists stowly_details_wx stowly_editors stowly_itemeditor
  stowly_imaging_wx stowly_imaging_capture stowly_depreciation_dialogs stowly_import_wx stowly_search stowly_search_wx
  stowly_tracking_wx stowly_users_wx stowly_printing_jobs_wx)
# The barcode tools and their windows.
stowly_layer(document stowly_barcode)
stowly_layer_uses(stowly_barcode stowly_application)
stowly_layer(windows stowly_barcode_wx)
stowly_layer_uses(stowly_barcode_wx stowly_barcode stowly_itemeditor)
stowly_layer_uses(stowly_mainframe stowly_barcode_wx)
# The report runs' windows.
stowly_layer_uses(stowly_reports_runs_wx stowly_lists)
stowly_layer_uses(stowly_mainframe stowly_reports_runs_wx)
# The report generators' windows.
stowly_layer(windows stowly_reports_generators_wx)
stowly_layer_uses(stowly_reports_generators_wx stowly_printing_lists_wx)
stowly_layer_uses(stowly_mainframe stowly_reports_generators_wx)

# ---- program: the main programs ----
stowly_layer(program stowly stowly-setup stowly_setup stowly_program_services stowly-make-report-projects)
stowly_layer_uses(stowly-setup stowly_setup)

# ---- The allow-list: what breaks the rules today, until the change named in each reason ----
stowly_layering_exception(DECLARES stowly_db CNotebookItemSet CDetailsView CPage CPrintInfo CPrintRegion
  "the record base's virtual operations name the notebook entry, the detail view and the printout")
