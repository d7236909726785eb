object ScrShotForm: TCRScrShotForm
  ActiveControl = ContinueBtn
  Message = 'Screenshot Configuration'
  MinWidth = 0
  OnAction = 'crashRep.HandleScreenshotForm'
  Timer = 250
  object ContinueBtn: INVButton
    Caption = 'Continue'
    Enabled = True
    Visible = True
    Spacing = 0
    NoOwnerDraw = False
  end
  object SkipBtn: INVButton
    Caption = 'Skip'
    Enabled = False
    Visible = True
    Spacing = 0
    NoOwnerDraw = False
  end
  object CancelBtn: INVButton
    Caption = 'Cancel'
    Enabled = True
    Visible = True
    Spacing = 0
    NoOwnerDraw = False
  end
  object AttachCheck: INVCheckBox
    Caption = 'attach a screenshot to the bug report'
    Checked = True
    OutputName = ''
    Enabled = True
    Spacing = 0
  end
  object ScrShotImg: INVImage
    Border = True
    Clickable = True
    File = ''
    Width = 0
    Height = 0
    Enabled = True
    Spacing = 0
  end
  object Label1: INVLabel
    Caption = '(click to edit image)'
    Enabled = True
    Spacing = 0
  end
end
