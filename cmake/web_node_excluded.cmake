# The unit tests that the browser build's test binary leaves out under Node, and why: the browser
# has no processes, so tests that start the game's binary (or fork, as the bot does) cannot run;
# nor can those that hold the store from a second program or fake a full, failing or read-only
# disk, nor those that look at the store's journal files (the browser build's SQLite keeps the
# write-ahead index in memory, with no -shm file). All of them run in the native build.
set(BW_NODE_EXCLUDED_TESTS
  # They start the game's binary.
  RunnerTest.* AdsRunner.* BotScript.* LogOutput.* QuietPerFrame.* Factory1Runner.*
  Factory4Runner.* WholeGameRunner.* MarketRunner.* Scenes/PayOutRunner.* Scenes/ShellHeadless.*
  RobustCommandLine.* RobustMutations.* Robust/RealScenes.* Cases/BotOnTheShelf.* Cases/BotView.*
  BotReport.* Refusals.* DocumentedOptions.* EscapedMessages.* FullDiskOutputs.* OddPathsTest.*
  OwnScenes.* RecordingReader.ARecordingReplaysTheGateModeOfItsRun
  RecordingReader.ARecordingWithoutAStepLinePlaysTheGameTimeItsFramesSay
  Road.TheCommandPrintsEachSceneWithWhereItLeads PressView.FactoryScene1CannotBeSkippedInAHeadlessRun
  # Other programs on the same store, and disk faults.
  PrefsSharingTest.* PrefsTest.SetIsCommittedInAWriteAheadJournalWhenItReturns
  PrefsTest.UnusableLocationFallsBackToAnInMemoryStore PrefsTest.AWriteThatFailedReadsBackAndIsSavedLater
  PrefsTest.AStoreFullAtOpenIsPlayedFromAndSavedOnceThereIsRoom
  PrefsTest.ChangesThatCouldNeverBeSavedAreReportedAtClose)
